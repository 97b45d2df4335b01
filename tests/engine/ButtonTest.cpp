// A button press runs its bindings only while the button is interactable and
// its object takes part in the scene (its own flag and every parent's).
#include "Probe.h"

#include "engine/Runtime.h"
#include "engine/Ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace engine::test {
namespace {

struct PressCase {
    bool interactable;
    bool selfActive;
    bool parentActive;
    bool runs;
};

TEST(Button, APressRunsItsBindingsOnlyWhenInteractableAndActiveInTheHierarchy) {
    const PressCase cases[] = {
        {true, true, true, true},
        {false, true, true, false}, // a locked level's button
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const PressCase& c : cases) {
        Journal journal;
        Runtime rt{{{0, "Test", [](Runtime&) {}}}};
        GameObject& panel = rt.createObject("panel");
        Probe& target = rt.createObject("target").addComponent<Probe>(journal);
        Button& button = rt.createObject("button", &panel).addComponent<Button>();
        button.bind(target, "Take", 7);
        button.interactable = c.interactable;
        button.gameObject().setActive(c.selfActive);
        panel.setActive(c.parentActive);

        EXPECT_EQ(button.press(), c.runs) << c.interactable << c.selfActive << c.parentActive;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "target.Take"), c.runs ? 1 : 0)
            << c.interactable << c.selfActive << c.parentActive;
    }
}

// Game code names operations by member pointer: bound or scheduled, they run
// under their described names; a member describe() leaves out is refused.
TEST(Button, MemberPointersReachTheDescribedOperations) {
    Journal journal;
    Runtime rt{{{0, "Test", [](Runtime&) {}}}};
    Probe& target = rt.createObject("target").addComponent<Probe>(journal);
    EXPECT_EQ(Probe::operationName(&Probe::Take), "Take");
    EXPECT_EQ(Probe::operationName(&Probe::Ping), "Ping");
    EXPECT_THROW(Probe::operationName(&Probe::awake), std::logic_error);

    Button& button = rt.createObject("button").addComponent<Button>();
    button.bind(target, &Probe::Take, 3);
    ASSERT_EQ(button.onClick.size(), 1u);
    EXPECT_EQ(button.onClick[0].operation, "Take");
    EXPECT_TRUE(button.press());

    target.invoke(&Probe::Ping, 0.0f);
    EXPECT_TRUE(target.isInvoking(&Probe::Ping));
    rt.frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "target.Ping"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "target.Take"), 1);
}

} // namespace
} // namespace engine::test
