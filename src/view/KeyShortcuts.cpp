#include "view/KeyShortcuts.h"

#include "engine/GameObject.h"
#include "scenes/ObjectNames.h"

#include <array>
#include <string_view>

namespace view {

namespace names = scenes::names;

namespace {
// Dialogs and panels before the screens under them: a panel's own button is
// the one a player means while it is up. Leaving the game is never a
// shortcut's: the exit question's way back is "No, stay".
constexpr std::array<std::string_view, 13> kBack{
    names::noButton,                // Leave the game? - No, stay
    names::SettingBackButton,       // Settings
    names::CarsBackButton,          // the vehicle panel
    names::LevelsBackButton,        // the level panel
    names::ClossRewardPannelButton, // the menu's rewards
    names::CloseClaimButton,        // the menu's reward claim
    names::closeRewardBtn,          // the gift's offer: No thanks
    names::claimCloseBtn,           // the gift's claim
    names::doubleClaimCloseBtn,     // the double reward's claim
    names::laterBtn,                // rate us: Later
    names::okButton,                // the tutorial: OK, read
    names::resumeBtn,               // paused: Resume
    names::pauseBtn,                // driving: Pause
};

constexpr std::array<std::string_view, 9> kMain{
    names::CloseClaimButton, // the menu's reward claim: OK
    names::claimCloseBtn,    // the gift's claim: OK
    names::doubleClaimCloseBtn,
    names::okButton,       // the tutorial: OK
    names::nextLevelBtn,   // complete: Next level
    names::failedRetryBtn, // failed: Retry
    names::resumeBtn,      // paused: Resume
    names::selectCar,      // the vehicle panel: Select
    names::PlayButton,     // the main panel: PLAY
};

constexpr std::array<std::string_view, 2> kPause{names::resumeBtn, names::pauseBtn};

engine::Button* firstReachable(const engine::Runtime& rt, const engine::UiLayout& layout,
                               std::span<const std::string_view> buttons) {
    for (const std::string_view name : buttons)
        for (engine::GameObject* object : rt.findAllNamed(name)) {
            engine::Button* button = object->getComponent<engine::Button>();
            if (!button || !object->activeInHierarchy() || !button->interactable) continue;
            // Under a panel drawn over it, a button is out of a finger's reach, and of a key's.
            if (layout.buttonAt(rt, layout.rectOf(*object).centre()) == button) return button;
        }
    return nullptr;
}
} // namespace

std::span<const std::string_view> shortcutNames(Shortcut shortcut) {
    switch (shortcut) {
    case Shortcut::Back: return kBack;
    case Shortcut::Main: return kMain;
    case Shortcut::Pause: return kPause;
    }
    return {};
}

engine::Button* shortcutButton(const engine::Runtime& rt, const engine::UiLayout& layout, Shortcut shortcut) {
    return firstReachable(rt, layout, shortcutNames(shortcut));
}

} // namespace view
