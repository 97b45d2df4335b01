// wait, frames, call, key, drag and touches: time passing and the player.
// Each command that feeds input runs its own frames, its event arriving in
// the first of them; `call` runs at once, between two frames.
#include "engine/Runtime.h"
#include "scenario/Arguments.h"
#include "scenario/BuiltinCommands.h"
#include "scenario/Lookups.h"
#include "scenario/RunContext.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace scenario {

namespace {

using engine::GuiEvent;
using engine::GuiEventType;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// "Mouse X"/"Mouse Y" per pixel of mouse movement in a frame: the usual
// sensitivity of a desktop mouse axis.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr int kMaxFingers = 10;

CheckResult checkWait(Args args, const CheckContext&) { return needNumber(args[0], "SECONDS", 0.0); }
void runWait(Args args, RunContext& context) { context.frames(RunContext::framesFor(*numberOf(args[0]))); }

CheckResult checkFrames(Args args, const CheckContext&) { return needInteger(args[0], "N", 0); }
void runFrames(Args args, RunContext& context) { context.frames(static_cast<long>(*integerOf(args[0]))); }

CheckResult checkCall(Args args, const CheckContext& context) {
    if (auto why = checkOperation(context, args[0], args.size() == 2)) return why;
    if (args.size() == 2)
        return needInteger(args[1], "the argument", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return std::nullopt;
}

void runCall(Args args, RunContext& context) {
    const engine::TypeInfo& type = typeOf(context.runtime(), args[0]);
    engine::Component& target = liveInstance(context.runtime(), type.name);
    const engine::Operation& op = *type.operation(qualifiedOf(args[0])->member);
    if (args.size() == 2)
        op.callWithInt(target, static_cast<int>(*integerOf(args[1])));
    else
        op.call(target);
}

engine::Key keyOf(const Word& word) {
    if (word.text == "Escape") return engine::Key::Escape;
    if (word.text == "Home") return engine::Key::Home;
    return engine::Key::Menu;
}

CheckResult checkKey(Args args, const CheckContext&) {
    if (auto why = needOneOf(args[0], "the key", {"Escape", "Home", "Menu"})) return why;
    if (args.size() == 2) return needNumber(args[1], "SECONDS", 0.0);
    return std::nullopt;
}

// One frame, with the release in it.
void runKeyRelease(Args args, RunContext& context) {
    context.runtime().input().releaseKey(keyOf(args[0]));
    context.frame();
}

// Down for SECONDS of frames (the press arrives in the first), then one frame with the release.
void runKeyHold(Args args, RunContext& context) {
    const engine::Key key = keyOf(args[0]);
    context.runtime().input().pressKey(key);
    context.frames(std::max(1L, RunContext::framesFor(*numberOf(args[1]))));
    context.runtime().input().releaseKey(key);
    context.frame();
}

CheckResult checkDrag(Args args, const CheckContext&) {
    for (std::size_t i = 0; i < 4; ++i)
        if (auto why = needNumber(args[i], "a screen position")) return why;
    return needNumber(args[4], "SECONDS", 0.0);
}

// One finger (android) or the mouse (desktop): pressed at the start for the
// first frame, moved in equal steps to the end over SECONDS of frames (at least
// two), released there in one more frame. The GUI pass sees MouseDown, a
// MouseDrag for each frame that moved, and MouseUp, at the pointer's position.
void runDrag(Args args, RunContext& context) {
    engine::Input& input = context.runtime().input();
    const bool touch = context.runtime().device().platform() == engine::Platform::Android;
    const Vec2 from{static_cast<float>(*numberOf(args[0])), static_cast<float>(*numberOf(args[1]))};
    const Vec2 to{static_cast<float>(*numberOf(args[2])), static_cast<float>(*numberOf(args[3]))};
    const long steps = std::max(2L, RunContext::framesFor(*numberOf(args[4])));

    Vec2 previous = from;
    for (long i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps - 1);
        const Vec2 position = from + (to - from) * t;
        const Vec2 delta = position - previous;
        const bool moved = delta != Vec2{0.0f};
        if (touch) {
            const TouchPhase phase = i == 0 ? TouchPhase::Began : moved ? TouchPhase::Moved : TouchPhase::Stationary;
            input.setTouches({Touch{0, position, delta, phase}});
            input.setMouse(position, Vec2{0.0f});
        } else {
            input.setMouse(position, delta * kMouseAxisPerPixel);
        }
        if (i == 0)
            input.pushGuiEvent({GuiEventType::MouseDown, position});
        else if (moved)
            input.pushGuiEvent({GuiEventType::MouseDrag, position});
        context.frame();
        previous = position;
    }
    if (touch) input.setTouches({Touch{0, to, Vec2{0.0f}, TouchPhase::Ended}});
    input.setMouse(to, Vec2{0.0f});
    input.pushGuiEvent({GuiEventType::MouseUp, to});
    context.frame();
    input.setTouches({});
}

CheckResult checkTouches(Args args, const CheckContext&) {
    if (auto why = needInteger(args[0], "N", 1, kMaxFingers)) return why;
    return needNumber(args[1], "SECONDS", 0.0);
}

// N fingers, 100 pixels apart, down for SECONDS of frames, then lifted in one
// more frame. No GUI events: this is for the game's multi-touch checks.
void runTouches(Args args, RunContext& context) {
    engine::Input& input = context.runtime().input();
    const int count = static_cast<int>(*integerOf(args[0]));
    const long frames = std::max(1L, RunContext::framesFor(*numberOf(args[1])));
    auto fingers = [count](TouchPhase phase) {
        std::vector<Touch> touches;
        for (int f = 0; f < count; ++f)
            touches.push_back(Touch{f, Vec2{100.0f * static_cast<float>(f + 1), 100.0f}, Vec2{0.0f}, phase});
        return touches;
    };
    for (long i = 0; i < frames; ++i) {
        input.setTouches(fingers(i == 0 ? TouchPhase::Began : TouchPhase::Stationary));
        context.frame();
    }
    input.setTouches(fingers(TouchPhase::Ended));
    context.frame();
    input.setTouches({});
}

} // namespace

void addPlayCommands(CommandTable& table) {
    table.add("wait", {"wait SECONDS", 1, 1, Stage::Play, checkWait, runWait});
    table.add("frames", {"frames N", 1, 1, Stage::Play, checkFrames, runFrames});
    table.add("call", {"call Class.Operation [N]", 1, 2, Stage::Play, checkCall, runCall});
    table.add("key release", {"key release Escape|Home|Menu", 1, 1, Stage::Play, checkKey, runKeyRelease});
    table.add("key hold", {"key hold Escape|Home|Menu SECONDS", 2, 2, Stage::Play, checkKey, runKeyHold});
    table.add("drag", {"drag X1 Y1 X2 Y2 SECONDS", 5, 5, Stage::Play, checkDrag, runDrag});
    table.add("touches", {"touches N SECONDS", 2, 2, Stage::Play, checkTouches, runTouches});
}

} // namespace scenario
