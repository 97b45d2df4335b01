// platform, store, static, config, start and clock: the state a run begins with.
#include "engine/HeadlessDevice.h"
#include "engine/Runtime.h"
#include "scenario/Arguments.h"
#include "scenario/BuiltinCommands.h"
#include "scenario/Lookups.h"
#include "scenario/RunContext.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace scenario {

namespace {

// Null when the runtime has some other device. The run functions below dereference the result
// untested, relying on needHeadless having passed during the check.
engine::HeadlessDevice* headless(engine::Runtime& runtime) {
    return dynamic_cast<engine::HeadlessDevice*>(&runtime.device());
}

CheckResult needHeadless(const CheckContext& context) {
    if (!headless(context.runtime)) return std::string("this run's device is not the headless one");
    return std::nullopt;
}

CheckResult checkPlatform(Args args, const CheckContext& context) {
    if (auto why = needOneOf(args[0], "the platform", {"android", "desktop"})) return why;
    return needHeadless(context);
}

// Anything but "desktop" selects Android, which is sound only because checkPlatform has limited
// the word to the two names.
void runPlatform(Args args, RunContext& context) {
    headless(context.runtime())
        ->setPlatform(args[0].text == "desktop" ? engine::Platform::Desktop : engine::Platform::Android);
}

// Holding the value to the 32-bit range here is what makes the narrowing cast in runStore
// lossless.
CheckResult checkStore(Args args, const CheckContext&) {
    return needInteger(args[1], "a stored value", std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
}

void runStore(Args args, RunContext& context) {
    engine::PrefStore& store = context.runtime().store();
    store.writeInt(args[0].text, static_cast<std::int32_t>(*integerOf(args[1])));
    store.endFrame(); // on disk before the game starts, as an earlier run would have left it
}

void runStatic(Args args, RunContext& context) { staticOf(context.runtime(), args[0]).set(valueOf(args[1])); }

// Both dereferencing the split name and using the value depend on checkField having accepted these
// arguments before the run.
void runConfig(Args args, RunContext& context) {
    const Qualified name = *qualifiedOf(args[0]);
    context.runtime().config().set(name.owner, name.member, valueOf(args[1]));
}

// Without an argument there is nothing to check. Otherwise the index must belong to a scene in the
// runtime's table, so an unknown one is reported before any command has run.
CheckResult checkStart(Args args, const CheckContext& context) {
    if (args.empty()) return std::nullopt;
    if (auto why = needInteger(args[0], "the build index")) return why;
    // Kept at 64 bits for the comparison: narrowed to int first, 4294967296 would become 0 and
    // could pass for a real scene.
    const std::int64_t index = *integerOf(args[0]);
    const engine::SceneTable& scenes = context.runtime.scenes();
    if (std::none_of(scenes.begin(), scenes.end(), [&](const engine::SceneDef& s) { return s.buildIndex == index; }))
        return fmt::format("no scene with build index {}", index);
    return std::nullopt;
}

void runStart(Args args, RunContext& context) {
    // Stays empty when the script gives no index, which leaves the choice of scene to the host.
    std::optional<int> index;
    if (!args.empty()) index = static_cast<int>(*integerOf(args[0]));
    context.startGame(index);
}

// The number is tested before the device, so a bad HOURS is reported even where the clock could
// not be moved at all.
CheckResult checkClock(Args args, const CheckContext& context) {
    if (auto why = needNumber(args[0], "HOURS", 0.0)) return why;
    if (*numberOf(args[0]) > engine::HeadlessDevice::kMaxClockHours)
        return fmt::format("HOURS must be at most {}, not {}", engine::HeadlessDevice::kMaxClockHours, args[0].text);
    return needHeadless(context);
}

void runClock(Args args, RunContext& context) { headless(context.runtime())->advanceClock(*numberOf(args[0])); }

} // namespace

// The two numbers in each entry are the fewest and most arguments allowed after the command's
// name. The stage decides where the line may stand: Setup entries before start, and `clock`, being
// Stage::Any, on either side of it.
void addSetupCommands(CommandTable& table) {
    table.add("platform", {"platform android|desktop", 1, 1, Stage::Setup, checkPlatform, runPlatform});
    table.add("store", {"store KEY VALUE", 2, 2, Stage::Setup, checkStore, runStore});
    // The lambda only adapts the signature, since checkStatic takes the context first and the name
    // and value as separate words.
    table.add("static", {"static Class.NAME VALUE", 2, 2, Stage::Setup,
                         [](Args a, const CheckContext& c) { return checkStatic(c, a[0], a[1]); }, runStatic});
    table.add("config", {"config Class.FIELD VALUE", 2, 2, Stage::Setup,
                         [](Args a, const CheckContext& c) { return checkField(c, a[0], a[1]); }, runConfig});
    table.add("start", {"start [BUILD_INDEX]", 0, 1, Stage::Start, checkStart, runStart});
    table.add("clock", {"clock HOURS", 1, 1, Stage::Any, checkClock, runClock});
}

} // namespace scenario
