#include "view/MenuFocus.h"

#include "engine/GameObject.h"
#include "engine/UiRect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace view {

namespace {
// Where the focus starts on each screen, dialogs before the screens under
// them (a button under a panel is out of reach, so only the top screen's
// names count). A question about leaving or about an ad starts on its safe
// answer; the level panel starts on the furthest open level (below).
constexpr std::array<std::string_view, 17> kStart{
    "CloseClaimButton",        // the menu's reward claim: OK
    "claimCloseBtn",           // the gift's claim: OK
    "doubleClaimCloseBtn",     // the double reward's claim: OK
    "closeRewardBtn",          // the gift's offer: No thanks
    "okButton",                // the tutorial: OK
    "nextLevelBtn",            // complete: Next level
    "failedRetryBtn",          // failed: Retry
    "resumeBtn",               // paused: Resume
    "rateBtn",                 // rate us: Rate now
    "noButton",                // leave the game? No, stay
    "ClossRewardPannelButton", // the menu's rewards: Close
    "SettingBackButton",       // settings: Back
    "selectCar",               // the vehicle panel: Select
    "CarForwordButton",        // a locked vehicle: the next one
    "LevelButton",             // the level panel: the furthest open level
    "PlayButton",              // the main panel: PLAY
    "pauseBtn",                // driving: Pause
};

// The vehicle panel's arrows, which Left and Right press.
constexpr std::string_view kPreviousVehicle = "CarBackWordButton";
constexpr std::string_view kNextVehicle = "CarForwordButton";
// Along the flags, Left and Right move the focus.
constexpr std::array<std::string_view, 2> kFlagRow{"flagChoice", "rewardedFalgBtns["};

std::string_view nameOf(const engine::Button& button) { return button.gameObject().name(); }

// "LevelButton[N]" -> N.
std::optional<int> levelIndex(std::string_view name) {
    constexpr std::string_view prefix = "LevelButton[";
    if (!name.starts_with(prefix) || !name.ends_with(']')) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return index;
}

const FocusTarget* startOf(const std::vector<FocusTarget>& targets) {
    for (const std::string_view name : kStart) {
        const FocusTarget* best = nullptr;
        int bestLevel = -1;
        for (const FocusTarget& t : targets) {
            if (name == "LevelButton") {
                if (const auto level = levelIndex(nameOf(*t.button)); level && *level > bestLevel) {
                    best = &t;
                    bestLevel = *level;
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
    const auto it = std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.button == button; });
    return it == targets.end() ? nullptr : &*it;
}

const FocusTarget* findNamed(const std::vector<FocusTarget>& targets, std::string_view name) {
    const auto it =
        std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return nameOf(*t.button) == name; });
    return it == targets.end() ? nullptr : &*it;
}

bool inFlagRow(const engine::Button& button) {
    return std::any_of(kFlagRow.begin(), kFlagRow.end(),
                       [&](std::string_view prefix) { return nameOf(button).starts_with(prefix); });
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
    const FocusTarget* previous = findNamed(targets, kPreviousVehicle);
    const FocusTarget* next = findNamed(targets, kNextVehicle);
    if ((way == FocusMove::Left || way == FocusMove::Right) && (previous || next) && !inFlagRow(*focused)) {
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
