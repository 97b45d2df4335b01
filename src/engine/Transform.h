#pragma once
// Position, rotation and scale of a scene object relative to its parent, with
// world-space accessors. The hierarchy itself lives in GameObject.
#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat r) { localRotation_ = r; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    // The scale in world space, ignoring any skew a rotated parent would add.
    Vec3 lossyScale() const;

    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(eulerDegrees(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Moves by `delta`, read in world axes or along this object's own axes.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns the forward axis toward `worldTarget`, `worldUp` as up reference.
    void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

    Vec3 transformPoint(Vec3 local) const;

private:
    friend class GameObject;
    const Transform* parentTransform() const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

} // namespace engine
