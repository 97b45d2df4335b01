/*
 * Splits Bullet's integer version by 100 into text of the form major.minor.
 */
#include "physics/BulletVersion.h"

#include <LinearMath/btScalar.h>

namespace physics {

std::string bulletVersion() {
    const int v = btGetVersion(); // 324 for 3.24
    return std::to_string(v / 100) + "." + std::to_string(v % 100);
}

} // namespace physics
