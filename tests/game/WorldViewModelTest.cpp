// What the view reads of the scene: the settings panel's control-mode buttons
// by mode number, kept only within the modes there are; the copies of its
// templates, without the ones that are gone.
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

// Each new copy forgets the copies destroyed since, so a celebration played
// on every finish of a long session leaves one entry, not one per finish.
TEST(WorldViewModel, CopiesThatAreGoneAreForgotten) {
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};
    core::WorldViewModel view;
    const engine::GameObject& car = rt.createObject("car");
    const engine::GameObject& party = rt.createObject("party");
    view.addVehicleTemplate(car, 2);
    view.addCelebrationTemplate(party);
    for (int finish = 0; finish < 3; ++finish) {
        engine::GameObject& carCopy = rt.createObject("car (copy)");
        engine::GameObject& partyCopy = rt.createObject("party (copy)");
        view.copied(car, carCopy);
        view.copied(party, partyCopy);
        ASSERT_EQ(view.vehicles().size(), 1u) << "finish " << finish;
        ASSERT_EQ(view.celebrations().size(), 1u) << "finish " << finish;
        EXPECT_EQ(view.celebrations().front().get(), &partyCopy);
        EXPECT_EQ(view.vehicles().front().index, 2);
        rt.destroy(carCopy);
        rt.destroy(partyCopy);
        rt.frame();
    }
}

} // namespace
