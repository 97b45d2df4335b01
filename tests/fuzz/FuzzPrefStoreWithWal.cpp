// The store's file and its WAL together, as a kill leaves them: any pair of
// bytes must give a working store (StoreFuzzCheck.h). The input's first four
// bytes (little-endian) say how many of the rest are "prefs.db"; what follows
// is "prefs.db-wal" (none when empty).
#include "StoreFuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return -1; // not a pair: keep it out of the corpus
    const std::size_t asked =
        std::size_t{data[0]} | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::size_t dbSize = std::min(asked, size - 4);
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    store_fuzz::checkStoreFiles(std::string(bytes, dbSize), std::string(bytes + dbSize, size - 4 - dbSize));
    return 0;
}
