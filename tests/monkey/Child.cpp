/*
 * Runs a piece of work in a forked child and turns its outcome into a key/value report, so that a
 * crash there leaves the parent running. The child writes its report to a file only after the work
 * has returned. The parent waits, reads the file back and lets judge() combine it with the wait
 * status; an empty report means the work never finished.
 */
#include "Child.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace monkey {

namespace fs = std::filesystem;

namespace {
// A game that hangs is a finding too; no run of random play comes near this.
constexpr unsigned kChildSeconds = 3600;
} // namespace

// One entry per line, split again at the first space, so a key must hold no space and a value no
// newline.
void writeReport(const fs::path& file, const Report& report) {
    std::ofstream out(file);
    for (const auto& [key, value] : report) out << key << ' ' << value << '\n';
}

// A missing file yields an empty report, which judge() takes for a crash.
Report readReport(const fs::path& file) {
    Report report;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos) report[line.substr(0, space)] = line.substr(space + 1);
    }
    return report;
}

Report judge(Report report, int status) {
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // WEXITSTATUS means something only for a child that exited, hence the signal test first.
    const std::string how = WIFSIGNALED(status) ? fmt::format("died of signal {}", WTERMSIG(status))
                                                : fmt::format("exited {}", WEXITSTATUS(status));
    if (report.empty()) {
        report["rule"] = "crash";
        report["message"] = "the game " + how + " before it finished (see its stderr)";
    } else if (!clean && !report.contains("rule")) {
        // A rule the child reported itself is kept, whatever its exit status.
        report["rule"] = "exit";
        report["message"] = "the game " + how + " after it finished (a leak report? see its stderr)";
    }
    return report;
}

pid_t startChild(const fs::path& reportFile, bool quiet, const std::function<Report()>& body) {
    // A file left by an earlier run would otherwise pass for this child's report if it died early.
    fs::remove(reportFile);
    // Unflushed text would be copied by fork() and printed by both processes.
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) return pid;
    if (quiet) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
    }
    // SIGALRM's default action ends a hung child, so it has no report and is judged a crash.
    alarm(kChildSeconds);
    int status = 0;
    try {
        // body() is evaluated before writeReport() opens the file, so an exception leaves no file:
        // status 2 is then judged "exited 2" under the rule "crash".
        writeReport(reportFile, body());
    } catch (const std::exception& e) {
        std::cerr << "drive_monkey: " << e.what() << "\n";
        status = 2;
    }
    std::cout.flush();
    std::exit(status); // not _exit: LeakSanitizer checks at exit
}

Report inChild(const fs::path& reportFile, bool quiet, const std::function<Report()>& body) {
    const pid_t pid = startChild(reportFile, quiet, body);
    int status = 0;
    waitpid(pid, &status, 0);
    return judge(readReport(reportFile), status);
}

} // namespace monkey
