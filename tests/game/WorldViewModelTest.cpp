// What the view reads of the scene: the settings panel's control-mode buttons
// by mode number, kept only within the modes there are.
#include "core/WorldViewModel.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldViewModel, ControlModeButtonsAreKeptOnlyForModesThereAre) {
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};
    core::WorldViewModel view;
    const engine::GameObject& stray = rt.createObject("stray");
    const engine::GameObject& tilt = rt.createObject("tilt");
    view.setControlModeButton(0, stray);
    view.setControlModeButton(4, stray);
    view.setControlModeButton(-1, stray);
    for (int mode : {-1, 0, 1, 2, 3, 4}) EXPECT_EQ(view.controlModeButton(mode), nullptr) << "mode " << mode;
    EXPECT_EQ(view.drivenVehicle(), nullptr);
    EXPECT_EQ(view.drivingInput(), nullptr); // nothing written beside the buttons either

    view.setControlModeButton(2, tilt);
    EXPECT_EQ(view.controlModeButton(2), &tilt);
    EXPECT_EQ(view.controlModeButton(1), nullptr);
    EXPECT_EQ(view.controlModeButton(3), nullptr);
}

} // namespace
