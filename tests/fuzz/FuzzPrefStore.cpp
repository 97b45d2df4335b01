// Any bytes found as "prefs.db" must give a working store (StoreFuzzCheck.h).
// Each input gets a fresh folder; the store is opened, read, written, ends a
// frame and is closed, and the folder removed.
#include "StoreFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    store_fuzz::checkStoreFiles(std::string(reinterpret_cast<const char*>(data), size), {});
    return 0;
}
