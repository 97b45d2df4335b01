// The `expect` rows. A failing one ends the run with exit status 1 and a
// message "expected …, found …"; the runner puts the line in front of it.
#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "scenario/Arguments.h"
#include "scenario/BuiltinCommands.h"
#include "scenario/Lookups.h"
#include "scenario/RunContext.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace scenario {

namespace {

using engine::GameObject;
using engine::Value;

// Reals are compared with a relative tolerance: the game keeps 32-bit floats.
constexpr double kRealTolerance = 1e-5;

// The kind of the actual value decides the rule. A real accepts a real or an integer within the
// tolerance; for other kinds both the kind and the value must be equal, so an actual integer 3
// does not match an expected 3.0.
bool matches(const Value& actual, const Value& expected) {
    if (const double* a = std::get_if<double>(&actual)) {
        double e = 0;
        if (const double* d = std::get_if<double>(&expected))
            e = *d;
        else if (const std::int64_t* i = std::get_if<std::int64_t>(&expected))
            e = static_cast<double>(*i);
        else
            return false;
        // The factor never falls below 1, so near zero the tolerance is an absolute 0.00001. For
        // an expected 200 it widens to 0.002.
        return std::abs(*a - e) <= kRealTolerance * std::max(1.0, std::abs(e));
    }
    return actual == expected;
}

// Six significant digits hide the tail a 32-bit float gets when widened, so 0.1 is shown as 0.1.
// The quotes tell the text "1" from the integer 1 in a message.
std::string shownValue(const Value& value) {
    if (const double* d = std::get_if<double>(&value)) return fmt::format("{:g}", *d);
    if (const std::string* s = std::get_if<std::string>(&value)) return fmt::format("\"{}\"", *s);
    return engine::toText(value);
}

// Objects of `name`; "PARENT/CHILD", when no object has that whole name, means
// the objects named CHILD under an object named PARENT (the finish camera of
// one level, say, where every level has one).
std::vector<GameObject*> objectsNamed(RunContext& context, const std::string& name) {
    // The whole name is tried first, so an object whose own name contains a slash is found before
    // the name is read as parent and child.
    std::vector<GameObject*> found = context.runtime().findAllNamed(name);
    // The split is at the last slash and the parent part is not split again: "A/B/C" asks for a C
    // below an object literally named "A/B".
    const std::size_t slash = name.rfind('/');
    if (!found.empty() || slash == std::string::npos) return found;
    const std::string parent = name.substr(0, slash);
    found = context.runtime().findAllNamed(name.substr(slash + 1));
    // The climb goes through all the ancestors, so the child may sit several levels below the
    // parent. It starts above the object itself, whose own name does not count.
    std::erase_if(found, [&](const GameObject* o) {
        for (const GameObject* up = o->parent(); up; up = up->parent())
            if (up->name() == parent) return false;
        return true;
    });
    return found;
}

// The one object of that name, for expectations that cannot take a shared one.
GameObject& onlyNamed(RunContext& context, const Word& name, const std::string& expected) {
    const std::vector<GameObject*> found = objectsNamed(context, name.text);
    // The code below relies on this call not returning, since front() on an empty list is
    // undefined.
    if (found.empty()) RunContext::fail(fmt::format("expected {}, found no object named {}", expected, shown(name)));
    // Several matches are reported as a misuse of the command and not as a failed expectation,
    // because no single object could be compared.
    if (found.size() > 1)
        RunContext::misuse(
            fmt::format("{} objects are named {}; only expect active and expect inactive accept "
                        "a shared name",
                        found.size(), shown(name)));
    return *found.front();
}

// Active and inactive look at the objects' own flags. A shared name is active
// when one of its objects is, inactive when none is (so also when none exists:
// an object the game never made is not active).
void runActive(Args args, RunContext& context, bool wanted) {
    const Word& name = args[0];
    const std::vector<GameObject*> found = objectsNamed(context, name.text);
    // Parents are left out of account: an object switched on below a switched-off parent counts as
    // active here.
    const auto active = std::count_if(found.begin(), found.end(), [](const GameObject* o) { return o->activeSelf(); });
    // With three objects of the name and one of them active, "active" passes and "inactive" goes
    // on to fail with "found 1 of its 3 objects active".
    if ((active > 0) == wanted) return;
    const std::string expected = fmt::format("expected {} {}", shown(name), wanted ? "active" : "inactive");
    // An empty list gets this far only when active was wanted, because with nothing found
    // "inactive" has already passed.
    if (found.empty()) RunContext::fail(expected + ", found no object of that name");
    if (found.size() == 1) RunContext::fail(fmt::format("{}, found it {}", expected, wanted ? "inactive" : "active"));
    if (wanted) RunContext::fail(fmt::format("{}, found none of its {} objects active", expected, found.size()));
    RunContext::fail(fmt::format("{}, found {} of its {} objects active", expected, active, found.size()));
}

void runInteractable(Args args, RunContext& context) {
    // The check has let through only true and false, so whatever is not "true" means false.
    const bool wanted = args[1].text == "true";
    const std::string expected = fmt::format("{} interactable {}", shown(args[0]), args[1].text);
    const GameObject& object = onlyNamed(context, args[0], expected);
    const auto* button = object.getComponent<engine::Button>();
    if (!button) RunContext::fail(fmt::format("expected {}, found no button on it", expected));
    if (button->interactable != wanted)
        RunContext::fail(fmt::format("expected {}, found {}", expected, button->interactable ? "true" : "false"));
}

void runText(Args args, RunContext& context) {
    const std::string expected = fmt::format("text \"{}\" on {}", args[1].text, shown(args[0]));
    const GameObject& object = onlyNamed(context, args[0], expected);
    const auto* text = object.getComponent<engine::Text>();
    if (!text) RunContext::fail(fmt::format("expected {}, found no text on it", expected));
    // The comparison is exact, including case and spaces. Whether the script quoted the text makes
    // no difference, as only the word's content is read.
    if (text->text != args[1].text) RunContext::fail(fmt::format("expected {}, found \"{}\"", expected, text->text));
}

CheckResult checkPref(Args args, const CheckContext&) {
    // Only the bare word means a missing key. A quoted "absent" goes on to the integer check and
    // is refused there, as is a number beyond 32 bits such as 3000000000.
    if (!args[1].quoted && args[1].text == "absent") return std::nullopt;
    return needInteger(args[1], "the stored value (or absent)", std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
}

void runPref(Args args, RunContext& context) {
    const engine::PrefStore& store = context.runtime().store();
    const std::string& key = args[0].text;
    const std::optional<std::int64_t> wanted = integerOf(args[1]); // none: absent
    const bool present = store.contains(key);
    // Presence has to agree before the values are compared, so a missing key is not taken for a
    // stored 0: expecting 0 on a missing key fails with "found absent".
    if (present == wanted.has_value() && (!present || store.readInt(key) == *wanted)) return;
    RunContext::fail(fmt::format("expected pref {} {}, found {}", shown(args[0]), args[1].text,
                                 present ? std::to_string(store.readInt(key)) : "absent"));
}

// The entry is looked up again without a test, which holds because checkStatic has already found
// it under the same word.
void runStatic(Args args, RunContext& context) {
    const Value actual = staticOf(context.runtime(), args[0]).get();
    if (!matches(actual, valueOf(args[1])))
        RunContext::fail(
            fmt::format("expected static {} {}, found {}", args[0].text, shown(args[1]), shownValue(actual)));
}

void runField(Args args, RunContext& context) {
    const engine::TypeInfo& type = typeOf(context.runtime(), args[0]);
    // The instance is picked at run time. If the class has no instance at that moment, the run
    // ends here, before the field is read.
    const engine::Component& instance = liveInstance(context.runtime(), type.name);
    // Both dereferences rest on checkField having split the same word and found the field in the
    // same class.
    const Value actual = type.field(qualifiedOf(args[0])->member)->get(instance);
    if (!matches(actual, valueOf(args[1])))
        RunContext::fail(
            fmt::format("expected field {} {}, found {}", args[0].text, shown(args[1]), shownValue(actual)));
}

// The scene table can be read before the run, so a misspelt scene is refused with the script and
// not when its line is reached.
CheckResult checkScene(Args args, const CheckContext& context) {
    const engine::SceneTable& scenes = context.runtime.scenes();
    if (std::none_of(scenes.begin(), scenes.end(), [&](const engine::SceneDef& s) { return s.name == args[0].text; }))
        return fmt::format("no scene named {}", shown(args[0]));
    return std::nullopt;
}

void runScene(Args args, RunContext& context) {
    const std::string& active = context.runtime().activeSceneName();
    if (active != args[0].text) RunContext::fail(fmt::format("expected scene {}, found {}", shown(args[0]), active));
}

void runTimescale(Args args, RunContext& context) {
    const double scale = context.runtime().timeScale();
    // Both sides go in as reals, so the tolerance for statics and fields applies here too, and the
    // value may be written as 1 or 1.0.
    if (!matches(scale, *numberOf(args[0])))
        RunContext::fail(fmt::format("expected timescale {}, found {:g}", args[0].text, scale));
}

// Each pair reads what was written since the previous expectation of the pair,
// then starts a new window: log lines for `log`, trace events for `trace`.
struct WindowKind {
    std::string_view name; // "log" or "trace"
    std::string_view item; // "line" or "event"
};

void runWindow(LogWindow& window, WindowKind kind, const std::string& text, bool wanted) {
    const LoggedLine* line = window.find(text);
    // The count and the time are taken before clear(), because line points into the window's own
    // list. After that the pointer is only compared with null.
    const std::size_t count = window.size();
    const double at = line ? line->time : 0.0;
    // The window is emptied whatever the outcome, and lines written before the match go too. After
    // A and then B are logged, expecting B passes, but expecting A next fails unless A is logged
    // again.
    window.clear();
    // With no match, count covers all the lines that were in the window, which is why the message
    // can call them "other".
    if (wanted && !line)
        RunContext::fail(fmt::format("expected {} \"{}\", found no such {} ({} other {}s)", kind.name, text, kind.item,
                                     count, kind.item));
    if (!wanted && line)
        RunContext::fail(fmt::format("expected no-{} \"{}\", found it at {:.3f}", kind.name, text, at));
}

// The text has to equal a whole line; a part of one finds nothing.
void runLog(Args args, RunContext& context, bool wanted) {
    runWindow(context.logWindow(), {"log", "line"}, args[0].text, wanted);
}

void runTrace(Args args, RunContext& context, bool wanted) {
    runWindow(context.traceWindow(), {"trace", "event"}, args[0].text, wanted);
}

CheckResult checkNear(Args args, const CheckContext&) {
    constexpr std::string_view kAxes[] = {"X", "Y", "Z"};
    // The first word is the object's name, so X, Y and Z are words 1 to 3 and the tolerance is
    // word 4. The first bad one is reported.
    for (std::size_t i = 0; i < 3; ++i)
        if (auto why = needNumber(args[i + 1], kAxes[i])) return why;
    return needNumber(args[4], "the tolerance", 0.0);
}

void runNear(Args args, RunContext& context) {
    // The coordinates are narrowed to the 32-bit floats a position is made of, so both points have
    // the same precision when the distance is taken.
    const engine::Vec3 wanted(static_cast<float>(*numberOf(args[1])), static_cast<float>(*numberOf(args[2])),
                              static_cast<float>(*numberOf(args[3])));
    const double tolerance = *numberOf(args[4]);
    const std::string expected = fmt::format("{} near {} {} {} within {}", shown(args[0]), args[1].text, args[2].text,
                                             args[3].text, args[4].text);
    const GameObject& object = onlyNamed(context, args[0], expected);
    const engine::Vec3 at = object.transform().position();
    const double distance = glm::distance(at, wanted);
    // This is a straight-line distance and its limit is included. An object at 3 4 0 is 5 away
    // from 0 0 0: it passes within 5 and fails within 4.9.
    if (distance <= tolerance) return;
    // The message rounds to two decimals, so a near miss can look like a hit: 5.001 against a
    // tolerance of 5 reads "5.00 away".
    RunContext::fail(fmt::format("expected {}, found it at {:.2f} {:.2f} {:.2f} ({:.2f} away)", expected, at.x, at.y,
                                 at.z, distance));
}

// The one count serves as both minimum and maximum, so an expectation takes an exact number of
// words. A null check leaves that count as the only test before the run.
Command expectation(std::string usage, std::size_t args, std::function<CheckResult(Args, const CheckContext&)> check,
                    std::function<void(Args, RunContext&)> run) {
    return Command{std::move(usage), args, args, Stage::Play, std::move(check), std::move(run)};
}

} // namespace

// Object names are not checked ahead, because objects come and go while the game runs. A wrong
// name ends the run when its line is reached, except in "expect inactive", which a name without
// objects satisfies.
void addExpectCommands(CommandTable& table) {
    table.add("expect active",
              expectation("expect active NAME", 1, nullptr, [](Args a, RunContext& c) { runActive(a, c, true); }));
    table.add("expect inactive",
              expectation("expect inactive NAME", 1, nullptr, [](Args a, RunContext& c) { runActive(a, c, false); }));
    table.add("expect interactable", expectation(
                                         "expect interactable NAME true|false", 2,
                                         [](Args a, const CheckContext&) {
                                             // Without this check a word such as "yes" would be
                                             // run as false.
                                             return needOneOf(a[1], "the state", {"true", "false"});
                                         },
                                         runInteractable));
    table.add("expect text", expectation("expect text NAME \"TEXT\"", 2, nullptr, runText));
    table.add("expect pref", expectation("expect pref KEY VALUE|absent", 2, checkPref, runPref));
    table.add("expect static",
              expectation(
                  "expect static Class.NAME VALUE", 2,
                  [](Args a, const CheckContext& c) { return checkStatic(c, a[0], a[1]); }, runStatic));
    table.add("expect field", expectation(
                                  "expect field Class.FIELD VALUE", 2,
                                  [](Args a, const CheckContext& c) { return checkField(c, a[0], a[1]); }, runField));
    table.add("expect scene", expectation("expect scene NAME", 1, checkScene, runScene));
    table.add("expect timescale",
              expectation(
                  "expect timescale VALUE", 1,
                  [](Args a, const CheckContext&) { return needNumber(a[0], "the time scale"); }, runTimescale));
    table.add("expect log",
              expectation("expect log \"TEXT\"", 1, nullptr, [](Args a, RunContext& c) { runLog(a, c, true); }));
    table.add("expect no-log",
              expectation("expect no-log \"TEXT\"", 1, nullptr, [](Args a, RunContext& c) { runLog(a, c, false); }));
    table.add("expect trace",
              expectation("expect trace \"TEXT\"", 1, nullptr, [](Args a, RunContext& c) { runTrace(a, c, true); }));
    table.add("expect no-trace", expectation("expect no-trace \"TEXT\"", 1, nullptr,
                                             [](Args a, RunContext& c) { runTrace(a, c, false); }));
    table.add("expect near", expectation("expect near NAME X Y Z TOLERANCE", 5, checkNear, runNear));
}

} // namespace scenario
