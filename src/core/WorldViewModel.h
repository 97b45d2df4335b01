#pragma once
// What the view draws of the scene on show, handed over by the scene builders
// at each load, so that a drawn frame reads a few references instead of
// searching the whole scene by type and name. Every reference reads empty once
// its object is destroyed. What the scene makes while it runs (the vehicle
// driven, the finish celebration) arrives as copies of templates the builder
// named, through copied().
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace core {

using ObjectRef = engine::Ref<const engine::GameObject>;

// Alive, not on its way out, and active with all its parents.
inline bool shown(const ObjectRef& object) { return object && !object->destroying() && object->activeInHierarchy(); }

struct LevelView {
    int index = 0; // 0-based: the level's number less one
    std::string title;
    ObjectRef root; // shown while it is the level played
    ObjectRef finishZone;
    std::vector<ObjectRef> barriers; // the short blocks along the road
    std::vector<ObjectRef> walls;    // the long ones round the driving area
    std::vector<ObjectRef> gifts;
    std::vector<engine::Vec2> road; // the driving line, (x, z) from the spawn to the finish
};

struct ShownVehicle {
    ObjectRef object;
    int index = 0; // 0-based vehicle index
};

// The menu's turntable: the vehicles on show and the flag beside them.
struct ShowroomView {
    ObjectRef stand;
    ObjectRef flag;
    std::vector<ShownVehicle> vehicles;
};

class WorldViewModel {
public:
    // A new scene: nothing of the last one is drawn.
    void clear();

    void addLevel(LevelView level) { levels_.push_back(std::move(level)); }
    void setShowroom(ShowroomView showroom) { showroom_ = std::move(showroom); }
    // Cameras in the order they win when more than one is on.
    void addCamera(const engine::GameObject& camera) { cameras_.emplace_back(&camera); }
    // Copies of these are drawn as vehicle `index` and as the celebration.
    void addVehicleTemplate(const engine::GameObject& original, int index);
    void addCelebrationTemplate(const engine::GameObject& original) { celebrationTemplates_.emplace_back(&original); }
    // The settings panel's button of control mode `mode` (1 buttons, 2 tilt, 3 wheel).
    void setControlModeButton(int mode, const engine::GameObject& button);
    // The object the front end's pedals, wheel and pad write the driver's input into.
    void setDrivingInput(engine::GameObject& input) { drivingInput_ = &input; }

    // Hears every copy the runtime makes; keeps those of a named template.
    void copied(const engine::GameObject& original, const engine::GameObject& copy);

    const std::vector<LevelView>& levels() const { return levels_; }
    const std::optional<ShowroomView>& showroom() const { return showroom_; }
    const std::vector<ObjectRef>& cameras() const { return cameras_; }
    const std::vector<ShownVehicle>& vehicles() const { return vehicles_; }
    const std::vector<ObjectRef>& celebrations() const { return celebrations_; }
    // The driving input's object while it is on, else null.
    engine::GameObject* drivingInput() const { return shown(drivingInput_) ? drivingInput_.get() : nullptr; }
    // The button of control mode `mode` while it is on screen, else null.
    const engine::GameObject* controlModeButton(int mode) const;
    // The first vehicle copy on show, else null.
    const engine::GameObject* drivenVehicle() const;

private:
    std::vector<LevelView> levels_;
    std::optional<ShowroomView> showroom_;
    std::vector<ObjectRef> cameras_;
    std::vector<ShownVehicle> vehicleTemplates_;
    std::vector<ObjectRef> celebrationTemplates_;
    std::vector<ShownVehicle> vehicles_;
    std::vector<ObjectRef> celebrations_;
    engine::Ref<engine::GameObject> drivingInput_;
    std::array<ObjectRef, 3> controlModeButtons_;
};

} // namespace core
