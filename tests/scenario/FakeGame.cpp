/*
 * Builds two small scenes out of Counter and Pointer and hands them to an engine runtime that
 * scripts can drive. Counter's members are reached by the string names given in describe, and what
 * its operations do shows up in its fields, the log, the store or the active scene. Pointer turns
 * input into text lines, with update and onGui appending to the same list. FakeHost's constructor
 * resets Counter's statics and registers the types and session values, all before start boots a
 * scene.
 */
#include "FakeGame.h"

#include "engine/Ui.h"

#include <fmt/format.h>
#include <chrono>

namespace scenario::test {

// Shared by every Counter and every FakeHost in the process, so these starting values must match
// the ones FakeHost's constructor puts back.
int Counter::total = 0;
bool Counter::flag = false;
double Counter::ratio = 0.5;

void Counter::describe(engine::TypeBuilder<Counter>& type) {
    // These strings are the names callers use, as the button in buildBoot does with "bump";
    // renaming one breaks them without a compile error. The statics are not listed here but bound
    // as session values by FakeHost.
    type.op("bump", &Counter::bump)
        .op("add", &Counter::add)
        .op("say", &Counter::say)
        .op("oops", &Counter::oops)
        .op("save", &Counter::save)
        .op("hours", &Counter::hours)
        .op("next", &Counter::next)
        .op("hide", &Counter::hide)
        .op("crash", &Counter::crash)
        .field("count", &Counter::count)
        .field("updates", &Counter::updates)
        .field("tickEvery", &Counter::tickEvery)
        .field("speed", &Counter::speed)
        .field("armed", &Counter::armed)
        .field("label", &Counter::label);
}

void Counter::update() {
    ++updates;
    // Testing tickEvery first keeps the remainder from dividing by zero. With tickEvery 3 the log
    // gets tick 3, tick 6 and so on, since updates is raised beforehand.
    if (tickEvery > 0 && updates % tickEvery == 0) runtime().log().info(fmt::format("tick {}", updates));
}

void Counter::say() { runtime().log().info(fmt::format("{} count {}", label, count)); }
void Counter::oops() { runtime().log().error("oops"); }
void Counter::save() { runtime().store().writeInt("Saved", count); }
void Counter::next() { runtime().loadScene(runtime().activeSceneIndex() == 0 ? 1 : 0); }

void Counter::hours() {
    const auto sinceEpoch = runtime().device().localNow().time_since_epoch();
    // A floating-point count keeps the fraction of an hour: 5400 seconds give 1.5000.
    const double hoursSinceEpoch = std::chrono::duration<double, std::ratio<3600>>(sinceEpoch).count();
    runtime().log().info(fmt::format("hours {:.4f}", hoursSinceEpoch));
}

void Pointer::update() {
    const engine::Input& input = runtime().input();
    // A frameCount of 0 is written as F1; onGui adds the same 1, so both number frames alike.
    const auto frame = runtime().time().frameCount + 1;
    for (const engine::Touch& t : input.touches())
        seen.push_back(fmt::format("F{} touch {} {} {} {} {} {}", frame, t.fingerId, static_cast<int>(t.phase),
                                   t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y));
    if (input.axis("Mouse X") != 0.0f || input.axis("Mouse Y") != 0.0f)
        seen.push_back(fmt::format("F{} axes {:g} {:g}", frame, input.axis("Mouse X"), input.axis("Mouse Y")));
    for (auto [key, name] : {std::pair{engine::Key::Escape, "Escape"}, {engine::Key::Menu, "Menu"}}) {
        // The three checks are independent, so one key can add several lines in a frame, always in
        // the order down, held, up.
        if (input.getKeyDown(key)) seen.push_back(fmt::format("F{} down {}", frame, name));
        if (input.getKey(key)) seen.push_back(fmt::format("F{} held {}", frame, name));
        if (input.getKeyUp(key)) seen.push_back(fmt::format("F{} up {}", frame, name));
    }
}

void Pointer::onGui(const engine::GuiEvent& event) {
    // Indexed by the event type's numeric value, so the names must follow the enum's order and
    // cover each of its values.
    static constexpr const char* kNames[] = {"MouseDown", "MouseDrag", "MouseUp", "Other"};
    seen.push_back(fmt::format("F{} gui {} {} {}", runtime().time().frameCount + 1,
                               kNames[static_cast<int>(event.type)], event.position.x, event.position.y));
}

namespace {

void buildBoot(engine::Runtime& rt) {
    // An inactive instance of the class ahead of the active one: calls must prefer the active one.
    engine::GameObject& spare = rt.createObject("Spare");
    // Its own label lets the output of "say" show which of the two instances answered.
    spare.addComponent<Counter>().label = "spare";
    spare.setActive(false);
    Counter& panel = rt.createObject("Panel").addComponent<Counter>();
    panel.label = "panel";

    rt.createObject("Title").addComponent<engine::Text>().text = "Hello World";
    rt.createObject("PlayButton").addComponent<engine::Button>().bind(panel, "bump");
    // Two objects share a name, one active and one not; in Arena both are inactive.
    rt.createObject("Twin");
    rt.createObject("Twin").setActive(false);
    rt.createObject("Input").addComponent<Pointer>();
}

void buildArena(engine::Runtime& rt) {
    // No Pointer is created here, while FakeHost::pointer() counts on finding one, which Boot
    // provides.
    rt.createObject("Arena").addComponent<Counter>().label = "arena";
    rt.createObject("Twin").setActive(false);
    rt.createObject("Twin").setActive(false);
}

engine::SceneTable fakeScenes() { return {{0, "Boot", buildBoot}, {1, "Arena", buildArena}}; }

} // namespace

FakeHost::FakeHost() : runtime_(fakeScenes()) {
    // Each run begins with every static at its first value, as a new process does.
    Counter::total = 0;
    Counter::flag = false;
    Counter::ratio = 0.5;
    runtime_.types().add<Counter>();
    runtime_.types().add<Pointer>();
    runtime_.sessionValues().bind("Counter.total", Counter::total);
    runtime_.sessionValues().bind("Counter.flag", Counter::flag);
    runtime_.sessionValues().bind("Counter.ratio", Counter::ratio);
}

} // namespace scenario::test
