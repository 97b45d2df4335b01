#pragma once
// A tiny game for the runner's tests: scenes "Boot" (0) and "Arena" (1), a
// described Counter behaviour with fields, operations and session values, and a
// Pointer behaviour that writes down the input it sees, frame by frame.
#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "scenario/CommandTable.h"
#include "scenario/Host.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::test {

class Counter : public engine::BehaviourOf<Counter> {
public:
    static constexpr std::string_view kTypeName = "Counter";
    static void describe(engine::TypeBuilder<Counter>& type);

    static int total;
    static bool flag;
    static double ratio;

    void update() override;

    void bump() { ++count; }
    void add(int amount) { count += amount; }
    void say();   // logs "LABEL count N"
    void oops();  // logs an error
    void save();  // stores "Saved" = count
    void hours(); // logs the device's local clock, in hours
    void next();  // loads the other scene
    void hide() { gameObject().setActive(false); }
    void crash() { throw std::runtime_error("boom"); }

    int count = 0;
    int updates = 0;   // frames this behaviour has run
    int tickEvery = 0; // log "tick N" every N updates when above 0
    float speed = 1.5f;
    bool armed = false;
    std::string label = "counter";
};

class Pointer : public engine::BehaviourOf<Pointer> {
public:
    static constexpr std::string_view kTypeName = "Pointer";
    static void describe(engine::TypeBuilder<Pointer>& type) { type.op("clear", &Pointer::clear); }

    void update() override;
    void onGui(const engine::GuiEvent& event) override;
    void clear() { seen.clear(); }

    // "F<frame> ..." lines: touches, mouse movement, keys and GUI events.
    std::vector<std::string> seen;
};

class FakeHost : public Host {
public:
    FakeHost();
    engine::Runtime& runtime() override { return runtime_; }
    void start(std::optional<int> buildIndex) override { runtime_.boot(buildIndex.value_or(0)); }
    void addCommands(CommandTable& table) override {
        if (extraCommands) extraCommands(table);
    }

    // What a test adds to the game's commands.
    std::function<void(CommandTable&)> extraCommands;

    Pointer& pointer() { return *runtime_.findObjectOfType<Pointer>(); }

private:
    engine::Runtime runtime_;
};

} // namespace scenario::test
