// Any bytes given as a level file end in a level that passed its checks or in
// a LevelFileError naming the file; any other exception escapes and counts as
// a crash, as do the sanitizers' findings, a hang and a leak.
#include "levels/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const levels::LevelData level = levels::parseLevel(text, "fuzz.json", {.halfWidth = 1.15f, .halfLength = 3.2f});
        if (level.path.size() < 2) std::abort(); // the checks promise a path to follow
    } catch (const levels::LevelFileError& error) {
        // "FILE: FIELD: why", so that a designer can find the place.
        if (!std::string_view(error.what()).starts_with("fuzz.json: ")) std::abort();
    }
    return 0;
}
