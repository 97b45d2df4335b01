#include "view/MenuFocus.h"

#include "core/Levels.h"
#include "engine/GameObject.h"
#include "engine/UiRect.h"
#include "scenes/MenuLayout.h"
#include "scenes/ObjectNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace view {

namespace {
namespace names = scenes::names;

// Stands in the list below for the level panel's furthest open level.
constexpr const char* kFurthestLevel = nullptr;

// Where the focus starts on each screen, dialogs before the screens under
// them (a button under a panel is out of reach, so only the top screen's
// names count). A question about leaving or about an ad starts on its safe
// answer.
constexpr std::array<const char*, 17> kStart{
    names::CloseClaimButton,        // the menu's reward claim: OK
    names::claimCloseBtn,           // the gift's claim: OK
    names::doubleClaimCloseBtn,     // the double reward's claim: OK
    names::closeRewardBtn,          // the gift's offer: No thanks
    names::okButton,                // the tutorial: OK
    names::nextLevelBtn,            // complete: Next level
    names::failedRetryBtn,          // failed: Retry
    names::resumeBtn,               // paused: Resume
    names::rateBtn,                 // rate us: Rate now
    names::noButton,                // leave the game? No, stay
    names::ClossRewardPannelButton, // the menu's rewards: Close
    names::SettingBackButton,       // settings: Back
    names::selectCar,               // the vehicle panel: Select
    names::CarForwordButton,        // a locked vehicle: the next one
    kFurthestLevel,                 // the level panel
    names::PlayButton,              // the main panel: PLAY
    names::pauseBtn,                // driving: Pause
};

// The level buttons' names, level N at N - 1.
const std::vector<std::string>& levelButtonNames() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n;
        for (int i = 0; i < core::kLevelCount; ++i) n.push_back(names::LevelButton(i));
        return n;
    }();
    return all;
}

// The flags' buttons, along which Left and Right move the focus.
bool inFlagRow(std::string_view name) {
    static const std::vector<std::string> row = [] {
        std::vector<std::string> n;
        for (int i = 0; i < static_cast<int>(scenes::menu_layout::kFlags.size()); ++i) {
            n.push_back(names::flagChoice(i));
            n.push_back(names::rewardedFalgBtns(i));
        }
        return n;
    }();
    return std::find(row.begin(), row.end(), name) != row.end();
}

std::string_view nameOf(const engine::Button& button) { return button.gameObject().name(); }

// The level a button starts (1 for the first), or 0.
int levelOf(std::string_view name) {
    const std::vector<std::string>& levels = levelButtonNames();
    const auto it = std::find(levels.begin(), levels.end(), name);
    return it == levels.end() ? 0 : static_cast<int>(it - levels.begin()) + 1;
}

const FocusTarget* startOf(const std::vector<FocusTarget>& targets) {
    for (const char* name : kStart) {
        const FocusTarget* best = nullptr;
        int bestLevel = 0;
        for (const FocusTarget& t : targets) {
            if (name == kFurthestLevel) {
                if (const int level = levelOf(nameOf(*t.button)); level > bestLevel) {
                    best = &t;
                    bestLevel = level;
                }
            } else if (nameOf(*t.button) == name) {
                best = &t;
                break;
            }
        }
        if (best) return best;
    }
    // Any other screen: its first button in reading order.
    const auto reading = [](const FocusTarget& a, const FocusTarget& b) {
        const engine::Vec2 ca = a.rect.centre(), cb = b.rect.centre();
        return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
    };
    const auto first = std::min_element(targets.begin(), targets.end(), reading);
    return first == targets.end() ? nullptr : &*first;
}

const FocusTarget* find(const std::vector<FocusTarget>& targets, const engine::Button* button) {
    const auto it =
        std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.button == button; });
    return it == targets.end() ? nullptr : &*it;
}

const FocusTarget* findNamed(const std::vector<FocusTarget>& targets, std::string_view name) {
    const auto it =
        std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return nameOf(*t.button) == name; });
    return it == targets.end() ? nullptr : &*it;
}

// How far apart two ranges are on one axis (0 when they overlap).
float gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

// The nearest button `way` from `from`: the distance that way, with a
// sideways step counted three times over, so that a button in line wins
// over a nearer one off to the side.
const FocusTarget* nearest(const std::vector<FocusTarget>& targets, const FocusTarget& from, FocusMove way) {
    const bool across = way == FocusMove::Left || way == FocusMove::Right;
    const int axis = across ? 0 : 1;
    const int side = across ? 1 : 0;
    const float sign = way == FocusMove::Right || way == FocusMove::Down ? 1.0f : -1.0f;
    const engine::Vec2 origin = from.rect.centre();
    const FocusTarget* best = nullptr;
    float bestScore = 0.0f;
    for (const FocusTarget& t : targets) {
        if (t.button == from.button) continue;
        const float along = (t.rect.centre()[axis] - origin[axis]) * sign;
        if (along < 1.0f) continue;
        const float sideways = gap(from.rect.min[side], from.rect.max[side], t.rect.min[side], t.rect.max[side]);
        const float score = along + 3.0f * sideways + 0.01f * std::abs(t.rect.centre()[side] - origin[side]);
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    return best;
}
} // namespace

const std::vector<FocusTarget>& MenuFocus::reachable(const engine::Runtime& rt, const engine::UiLayout& layout) {
    drawn_.clear();
    layout.visit(rt, [this](const engine::GameObject& o, const engine::UiRect& r, const engine::ScreenRect& area) {
        drawn_.push_back({&o, &r == o.getComponent<engine::UiRect>(), r.modal, area});
    });
    targets_.clear();
    for (const Drawn& d : drawn_) {
        if (!d.own) continue;
        auto* button = const_cast<engine::GameObject*>(d.object)->getComponent<engine::Button>();
        if (!button || !button->interactable) continue;
        // As a tap on its middle: the last-drawn button there, unless a modal panel lies over it.
        const engine::Vec2 middle = d.area.centre();
        for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
            if (!it->area.contains(middle)) continue;
            if (it->own && it->object->getComponent<engine::Button>()) {
                if (it->object == d.object) targets_.push_back({button, d.area});
                break;
            }
            if (it->modal) break;
        }
    }
    return targets_;
}

engine::Button* MenuFocus::current(const engine::Runtime& rt, const engine::UiLayout& layout) {
    const std::vector<FocusTarget>& targets = reachable(rt, layout);
    if (moved_ && find(targets, focused_.get())) return focused_.get();
    moved_ = false;
    const FocusTarget* start = startOf(targets);
    focused_.reset(start ? start->button : nullptr);
    return focused_.get();
}

void MenuFocus::move(const engine::Runtime& rt, const engine::UiLayout& layout, FocusMove way) {
    engine::Button* focused = current(rt, layout);
    if (!focused) return;
    const std::vector<FocusTarget>& targets = reachable(rt, layout);
    const FocusTarget* previous = findNamed(targets, names::CarBackWordButton);
    const FocusTarget* next = findNamed(targets, names::CarForwordButton);
    if ((way == FocusMove::Left || way == FocusMove::Right) && (previous || next) && !inFlagRow(nameOf(*focused))) {
        // At either end of the vehicles only one arrow shows: the other way does nothing.
        if (const FocusTarget* arrow = way == FocusMove::Left ? previous : next) arrow->button->press();
        return;
    }
    const FocusTarget* from = find(targets, focused);
    if (const FocusTarget* to = from ? nearest(targets, *from, way) : nullptr) {
        focused_.reset(to->button);
        moved_ = true;
    }
}

bool MenuFocus::press(const engine::Runtime& rt, const engine::UiLayout& layout) {
    engine::Button* focused = current(rt, layout);
    return focused && focused->press();
}

} // namespace view
