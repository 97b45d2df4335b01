/*
 * Reads a file into memory as raw bytes under a size limit, and words that limit for the refusal
 * message.
 */
#include "engine/TextFile.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace engine {

// A unit is used only when it divides exactly: 2048 gives "2 KB", 1536 stays "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return fmt::format("{} MB", bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

std::string readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw FileReadError("is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileReadError("cannot be read");
    // In pieces, up to one byte past the limit: a device or a pipe has no size to ask for.
    std::string bytes;
    char piece[65536];
    // A partial last read fails the stream but its bytes still count, so gcount decides; the next
    // read yields 0 and ends the loop.
    while (bytes.size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw FileReadError("cannot be read");
    if (bytes.size() > maxBytes)
        throw FileReadError(fmt::format("is larger than {}, far beyond any file of its kind", sizeText(maxBytes)));
    return bytes;
}

} // namespace engine
