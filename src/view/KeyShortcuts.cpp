#include "view/KeyShortcuts.h"

#include "engine/GameObject.h"

#include <array>
#include <string_view>

namespace view {

namespace {
// Dialogs and panels before the screens under them: a panel's own button is
// the one a player means while it is up. Leaving the game is never a
// shortcut's: the exit question's way back is "No, stay".
constexpr std::array<std::string_view, 13> kBack{
    "noButton",                // Leave the game? - No, stay
    "SettingBackButton",       // Settings
    "CarsBackButton",          // the vehicle panel
    "LevelsBackButton",        // the level panel
    "ClossRewardPannelButton", // the menu's rewards
    "CloseClaimButton",        // the menu's reward claim
    "closeRewardBtn",          // the gift's offer: No thanks
    "claimCloseBtn",           // the gift's claim
    "doubleClaimCloseBtn",     // the double reward's claim
    "laterBtn",                // rate us: Later
    "okButton",                // the tutorial: OK, read
    "resumeBtn",               // paused: Resume
    "pauseBtn",                // driving: Pause
};

constexpr std::array<std::string_view, 9> kMain{
    "CloseClaimButton", // the menu's reward claim: OK
    "claimCloseBtn",    // the gift's claim: OK
    "doubleClaimCloseBtn",
    "okButton",       // the tutorial: OK
    "nextLevelBtn",   // complete: Next level
    "failedRetryBtn", // failed: Retry
    "resumeBtn",      // paused: Resume
    "selectCar",      // the vehicle panel: Select
    "PlayButton",     // the main panel: PLAY
};

constexpr std::array<std::string_view, 2> kPause{"resumeBtn", "pauseBtn"};

template <std::size_t N>
engine::Button* firstReachable(const engine::Runtime& rt, const engine::UiLayout& layout,
                               const std::array<std::string_view, N>& names) {
    for (const std::string_view name : names)
        for (engine::GameObject* object : rt.findAllNamed(name)) {
            engine::Button* button = object->getComponent<engine::Button>();
            if (!button || !object->activeInHierarchy() || !button->interactable) continue;
            // Under a panel drawn over it, a button is out of a finger's reach, and of a key's.
            if (layout.buttonAt(rt, layout.rectOf(*object).centre()) == button) return button;
        }
    return nullptr;
}
} // namespace

engine::Button* shortcutButton(const engine::Runtime& rt, const engine::UiLayout& layout, Shortcut shortcut) {
    switch (shortcut) {
    case Shortcut::Back: return firstReachable(rt, layout, kBack);
    case Shortcut::Main: return firstReachable(rt, layout, kMain);
    case Shortcut::Pause: return firstReachable(rt, layout, kPause);
    }
    return nullptr;
}

} // namespace view
