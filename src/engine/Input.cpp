/*
 * Turns key presses and releases into a held state plus edges that last until endFrame, while held
 * keys, touches and the mouse position carry over.
 */
#include "engine/Input.h"

namespace engine {

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouseAxes_.x;
    if (name == "Mouse Y") return mouseAxes_.y;
    return 0.0f;
}

void Input::pressKey(Key k) {
    // Repeated presses of a held key raise no new edge.
    if (!held_[index(k)]) down_[index(k)] = true;
    held_[index(k)] = true;
}

void Input::releaseKey(Key k) {
    if (held_[index(k)] || !up_[index(k)]) up_[index(k)] = true;
    held_[index(k)] = false;
}

void Input::endFrame() {
    down_.fill(false);
    up_.fill(false);
    guiEvents_.clear();
    mouseAxes_ = Vec2{0.0f};
    for (Touch& t : touches_) t.deltaPosition = Vec2{0.0f};
}

} // namespace engine
