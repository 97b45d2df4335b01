/*
 * Fills the view's lists by matching copies against templates. The templates must be named before
 * copied() hears of a copy, because earlier copies are not looked up again.
 */
#include "core/WorldViewModel.h"

#include <algorithm>

namespace core {

// Templates go too, so they must be named again after each clear.
void WorldViewModel::clear() { *this = WorldViewModel{}; }

void WorldViewModel::addVehicleTemplate(const engine::GameObject& original, int index) {
    vehicleTemplates_.push_back({ObjectRef(&original), index});
}

void WorldViewModel::setControlModeButton(int mode, const engine::GameObject& button) {
    if (mode >= 1 && mode <= static_cast<int>(controlModeButtons_.size()))
        controlModeButtons_[static_cast<std::size_t>(mode - 1)] = &button;
}

const engine::GameObject* WorldViewModel::controlModeButton(int mode) const {
    if (mode < 1 || mode > static_cast<int>(controlModeButtons_.size())) return nullptr;
    // Modes count from 1 and slots from 0: mode 3 reads slot 2, while 0 and 4 have returned null
    // above.
    const ObjectRef& button = controlModeButtons_[static_cast<std::size_t>(mode - 1)];
    return shown(button) ? button.get() : nullptr;
}

const engine::GameObject* WorldViewModel::drivenVehicle() const {
    for (const ShownVehicle& v : vehicles_)
        if (shown(v.object)) return v.object.get();
    return nullptr;
}

void WorldViewModel::copied(const engine::GameObject& original, const engine::GameObject& copy) {
    // Dropping the references to destroyed copies here keeps both lists from growing with every
    // respawn.
    std::erase_if(vehicles_, [](const ShownVehicle& v) { return !v.object; });
    std::erase_if(celebrations_, [](const ObjectRef& c) { return !c; });
    for (const ShownVehicle& t : vehicleTemplates_)
        if (t.object.get() == &original) vehicles_.push_back({ObjectRef(&copy), t.index});
    for (const ObjectRef& t : celebrationTemplates_)
        if (t.get() == &original) celebrations_.emplace_back(&copy);
}

} // namespace core
