#pragma once
// A menu camera orbiting its target at a fixed distance. Dragging with the
// mouse or one finger turns it around the target (horizontal) and tilts it
// within limits (vertical); while nobody drags it turns by itself at
// `rotationSpeed`. The drag state comes from the GUI events and is shared by
// every instance through the session values.
#include "core/CrossSceneState.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <string_view>

namespace menu {

class roundCam : public engine::BehaviourOf<roundCam> {
public:
    static constexpr std::string_view kTypeName = "roundCam";
    static void describe(engine::TypeBuilder<roundCam>& type);

    // Scene configuration. Angles in degrees, distances in scene units.
    engine::Ref<engine::GameObject> target; // the object orbited
    float distance = 5.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float rotationSpeed = 0.0f;

    void start() override;      // positions the camera from its start orientation
    void update() override;     // the two-finger guard
    void lateUpdate() override; // drag or automatic turn, clamp, positioning
    void onGui(const engine::GuiEvent& event) override;

    // Repeating after a release: ends the drag once the counted time passes 0.01 s.
    void StartCounting();

    // Folds one turn off an angle beyond ±360, then limits it to min..max.
    // Public for its tests.
    // The drag state (isDrag, isMousePressed) of this session, shared by every instance.
    core::CrossSceneState& cross() { return core::crossScene(runtime()); }

    static float ClampAngle(float angle, float min, float max);
    // The pose for yaw `x` and pitch `y` at `distance` behind `centre`.
    static engine::Quat orbitRotation(float x, float y);
    static engine::Vec3 orbitPosition(engine::Quat rotation, float distance, engine::Vec3 centre);

private:
    bool mobile() const;
    bool multiTouch() const;
    engine::Vec3 pointerPosition() const;
    void placeCamera();

    float x = 0.0f; // yaw; never wrapped
    float y = 0.0f; // pitch
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::identityRotation();
    float counter = 0.0f;
    engine::Vec3 mouseUpPosition{0.0f};
    engine::Vec3 mouseDownPosition{0.0f};
    float xMouseMoved = 0.0f;
    float yMouseMoved = 0.0f;
};

} // namespace menu
