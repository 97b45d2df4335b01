/*
 * Appends time-stamped lines to a log file and keeps count of its size to know when to turn it
 * over. The constructor makes the folder and either opens the existing file or rotates it; write
 * rotates again when the next line would pass the limit. Both ways end in open, which sets size_
 * from the file on disk. Failure throws during construction, but during play it silences the log.
 */
#include "app/LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

std::string timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part of the second in thousandths, padded to three digits below: 42 ms prints as .042.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char zone[8];
    std::strftime(zone, sizeof zone, "%z", &local);
    char millisText[8];
    std::snprintf(millisText, sizeof millisText, ".%03d", static_cast<int>(millis));
    return std::string(text, n) + millisText + " " + zone;
}

} // namespace

std::optional<fs::path> defaultLogFile() {
    // An unset, empty or relative value falls through to the next choice.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && fs::path(state).is_absolute())
        return fs::path(state) / "drive" / "drive.log";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state" / "drive" / "drive.log";
    return std::nullopt;
}

LogFile::LogFile(fs::path file, std::uintmax_t limitBytes) : file_(std::move(file)), limit_(limitBytes) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec)
        throw std::runtime_error("cannot make the log's folder " + file_.parent_path().string() + ": " + ec.message());
    const std::uintmax_t existing = fs::file_size(file_, ec);
    // A file already at the limit is turned over at once; a missing one sets the error code and is
    // simply created by open.
    if (!ec && existing >= limit_)
        rotate();
    else
        open();
}

void LogFile::open() {
    // Cleared first so that a stale error from an earlier call is not reported as the reason.
    errno = 0;
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
        const int why = errno;
        throw std::runtime_error("cannot write the log file " + file_.string() + ": " +
                                 (why ? std::strerror(why) : "cannot be opened"));
    }
    std::error_code ec;
    const std::uintmax_t existing = fs::file_size(file_, ec);
    size_ = ec ? 0 : existing;
}

void LogFile::rotate() {
    // An ofstream that is still open refuses a second open, so it must be closed before open runs
    // again.
    if (out_.is_open()) out_.close();
    std::error_code ec;
    fs::path older = file_;
    // Appends to the name itself: drive.log becomes drive.log.1.
    older += ".1";
    fs::rename(file_, older, ec); // replaces the older one; a failure just starts a fresh file below
    if (ec) fs::remove(file_, ec);
    open();
}

void LogFile::write(engine::LogLevel level, std::string_view text) {
    std::string line = timestamp();
    line += level == engine::LogLevel::Error ? " ERROR " : " INFO  ";
    line += text;
    line += '\n';
    if (!out_.is_open()) return; // it could not be reopened: the game plays on without it
    // With a limit of 100 and 80 bytes written, a line of 20 still fits and one of 30 rotates. An
    // empty file takes a line of whatever length, since rotating would gain nothing.
    if (size_ > 0 && size_ + line.size() > limit_) {
        try {
            rotate();
        } catch (const std::runtime_error&) {
            // The stream is left closed, so this line and the later ones are dropped.
            return;
        }
    }
    out_ << line;
    out_.flush(); // the log is for the crash a player reports: it must be on disk before it
    // The file is opened in binary mode, so the line's length is also its length on disk.
    size_ += line.size();
}

} // namespace app
