#pragma once
// Whole files read into memory, bounded: a folder, a file that cannot be opened
// and one larger than its kind could ever be (or endless, like a device) are
// refused with a reason instead of being read until memory runs out.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// The reason alone ("is a folder, not a file"); callers name the file their way.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes; throws FileReadError when it is a folder, cannot be opened
// or read ("cannot be read"), or holds more than `maxBytes`.
std::string readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// "1 MB" for 1 << 20: how messages state a limit.
std::string sizeText(std::size_t bytes);

} // namespace engine
