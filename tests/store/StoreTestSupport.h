#pragma once
// Shared by the store's tests: a scratch folder and a log that remembers.
#include "ScratchFolder.h"
#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace store_test {

// The store's tests' scratch folders, named for the store.
struct TempFolder : test_support::ScratchFolder {
    TempFolder() : ScratchFolder("prefstore") {}
};

// A log whose lines are kept for the test to inspect.
class LogRecorder {
public:
    LogRecorder() {
        log.addSink([this](engine::LogLevel level, std::string_view text) {
            (level == engine::LogLevel::Error ? errors : infos).emplace_back(text);
        });
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    engine::Log log;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace store_test
