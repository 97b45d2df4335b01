#pragma once
// The window game's log on disk, so a player can attach it to a bug report:
// one line per log event with its time and level, kept to a bounded size by
// turning the full file into FILE.1 (one older file) and starting afresh.
#include "engine/Log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace app {

// $XDG_STATE_HOME/drive/drive.log, else ~/.local/state/drive/drive.log; none
// without a usable HOME. A relative XDG_STATE_HOME is ignored, as the XDG rules say.
std::optional<std::filesystem::path> defaultLogFile();

class LogFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;

    // Creates the folder if needed. Throws std::runtime_error naming the file
    // when it cannot be written.
    explicit LogFile(std::filesystem::path file, std::uintmax_t limitBytes = kDefaultLimit);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(engine::LogLevel level, std::string_view text);
    const std::filesystem::path& path() const { return file_; }

private:
    void open();
    void rotate();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

} // namespace app
