/*
 * Keeps the chosen control mode in the runtime's session data: the first instance() call adds the
 * package, later ones find it there.
 */
#include "vehicle/VehicleSettings.h"

#include "engine/Runtime.h"

#include <fmt/format.h>

namespace vehicle {

void VehicleSettings::setMobileControlType(ControlMode mode) {
    mobileControlType_ = mode;
    // Checked first so that no text is formatted while tracing is off.
    if (trace_->enabled()) trace_->emit(fmt::format("mode {}", toString(mode)));
}

engine::Ref<VehicleSettings> VehicleSettings::instance(engine::Runtime& runtime) {
    VehiclePackage* package = runtime.sessionData<VehiclePackage>();
    if (!package) package = &runtime.addSessionData(std::make_unique<VehiclePackage>(runtime.trace()));
    return engine::Ref<VehicleSettings>(package->settings());
}

} // namespace vehicle
