#pragma once
// The vehicle package's global settings. One lives per run, owned by the
// package; game code holds it through a Ref and fetches it again with
// instance() whenever that Ref reads empty.
#include "engine/Ref.h"
#include "engine/SessionData.h"
#include "vehicle/ControlMode.h"

namespace engine {
class Runtime;
class Trace;
} // namespace engine

namespace vehicle {

class VehicleSettings : public engine::Object {
public:
    explicit VehicleSettings(const engine::Trace& trace) : trace_(&trace) {}

    ControlMode mobileControlType() const { return mobileControlType_; }
    void setMobileControlType(ControlMode mode);

    // The package's settings instance of this run (installed by VehiclePackage).
    static engine::Ref<VehicleSettings> instance(engine::Runtime& runtime);

private:
    const engine::Trace* trace_;
    ControlMode mobileControlType_ = ControlMode::Buttons;
};

// Installs the package into a runtime: owns the settings object.
class VehiclePackage : public engine::SessionData {
public:
    explicit VehiclePackage(const engine::Trace& trace) : settings_(trace) {}
    VehicleSettings& settings() { return settings_; }

private:
    VehicleSettings settings_;
};

} // namespace vehicle
