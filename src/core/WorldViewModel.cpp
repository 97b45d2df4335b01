#include "core/WorldViewModel.h"

#include <algorithm>

namespace core {

void WorldViewModel::clear() { *this = WorldViewModel{}; }

void WorldViewModel::addVehicleTemplate(const engine::GameObject& original, int index) {
    vehicleTemplates_.push_back({ObjectRef(&original), index});
}

void WorldViewModel::copied(const engine::GameObject& original, const engine::GameObject& copy) {
    std::erase_if(vehicles_, [](const ShownVehicle& v) { return !v.object; });
    std::erase_if(celebrations_, [](const ObjectRef& c) { return !c; });
    for (const ShownVehicle& t : vehicleTemplates_)
        if (t.object.get() == &original) vehicles_.push_back({ObjectRef(&copy), t.index});
    for (const ObjectRef& t : celebrationTemplates_)
        if (t.get() == &original) celebrations_.emplace_back(&copy);
}

} // namespace core
