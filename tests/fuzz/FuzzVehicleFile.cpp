// Any bytes given as the vehicle file end in five vehicles whose numbers the
// physics can take, or in a VehicleFileError naming the file; any other exception
// escapes and counts as a crash, as do the sanitizers' findings, a hang and a leak.
#include "content/GameContent.h"
#include "levels/ContentError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const content::VehicleStats& v : content::parseVehicles(text, "vehicles.json")) {
            for (const float n : {v.size.x, v.size.y, v.size.z, v.mass, v.engineForce, v.brakeForce, v.maxSteerDegrees})
                if (!std::isfinite(n) || n <= 0.0f) std::abort();
        }
    } catch (const levels::VehicleFileError& error) {
        if (!std::string_view(error.what()).starts_with("vehicles.json: ")) std::abort();
    }
    return 0;
}
