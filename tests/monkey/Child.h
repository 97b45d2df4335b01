#pragma once
// Play in a child process, its outcome reported back in a file of "key value"
// lines: a crash or a sanitizer's report then ends the child, and random play
// goes on with the next seed and can shrink what crashed.
#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace monkey {

using Report = std::map<std::string, std::string>;

void writeReport(const std::filesystem::path& file, const Report& report);
Report readReport(const std::filesystem::path& file);

// The report with how the child ended: one that ended without a report
// crashed (rule "crash"); one that reported and then did not exit cleanly
// failed at its exit (rule "exit": a leak report, say).
Report judge(Report report, int waitStatus);

// Forks a child that runs `body` and writes its report to `reportFile`.
// `quiet` sends the child's stderr to /dev/null (shrink trials, which repeat
// the same report many times).
pid_t startChild(const std::filesystem::path& reportFile, bool quiet, const std::function<Report()>& body);
// The same, waiting for the child: its judged report.
Report inChild(const std::filesystem::path& reportFile, bool quiet, const std::function<Report()>& body);

} // namespace monkey
