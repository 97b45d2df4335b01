/*
 * Defines the scenario commands ads, consent, app and drive. Each has a check, which returns a
 * message for bad arguments and nothing for good ones, and a run, which acts on the running game.
 * The run functions dereference parsed values without testing them, so they rely on check having
 * accepted the same arguments. ads and consent change the script of the sandbox networks, app
 * notifies the primary network, and drive works the player's controls over a number of frames.
 */
#include "app/GameCommands.h"

#include "adnet/AdSlot.h"
#include "adnet/SandboxAdNetworks.h"
#include "engine/Runtime.h"
#include "gameplay/Autopilot.h"
#include "menu/MainMenu.h"
#include "scenario/Arguments.h"
#include "scenario/CommandTable.h"
#include "scenario/RunContext.h"
#include "vehicle/VehicleControls.h"

#include <string>

namespace app {
namespace {

using scenario::Args;
using scenario::CheckContext;
using scenario::CheckResult;
using scenario::Command;
using scenario::RunContext;
using scenario::Stage;

// misuse must not return, since the pointer is dereferenced right after it. The ads, consent and
// app commands reach the networks through here.
adnet::SandboxAdNetworks& sandbox(engine::Runtime& rt) {
    adnet::SandboxAdNetworks* networks = rt.system<adnet::SandboxAdNetworks>();
    if (!networks) RunContext::misuse("this game runs without the sandbox ad networks");
    return *networks;
}

// "after SECONDS" at the end of an ads line, when present.
CheckResult checkLatency(Args args, std::size_t at) {
    if (args.size() == at) return std::nullopt;
    // With at = 3, the arguments SLOT load fill after 2 number five, exactly at + 2; a lone after,
    // or a word beyond the number, is refused.
    if (args.size() != at + 2 || args[at].text != "after") return "expected nothing more, or after SECONDS";
    return scenario::needNumber(args[at + 1], "SECONDS", 0.0);
}

// An empty result means the line gave no latency, which is passed on as such and is not the same
// as 0.
std::optional<double> latencyOf(Args args, std::size_t at) {
    if (args.size() < at + 2) return std::nullopt;
    return scenario::numberOf(args[at + 1]);
}

Command adsCommand() {
    Command c;
    c.usage =
        "ads SLOT load fill|error|empty [after SECONDS] / ads SLOT show complete|skip|fail [after SECONDS] / "
        "ads secondary.init complete|fail";
    c.minArgs = 2;
    c.maxArgs = 5;
    c.stage = Stage::Any;
    c.check = [](Args args, const CheckContext&) -> CheckResult {
        // This form comes before the slot lookup because it takes two arguments, where a slot line
        // needs at least three.
        if (args[0].text == "secondary.init") {
            if (args.size() != 2) return "expected ads secondary.init complete|fail";
            return scenario::needOneOf(args[1], "the initialisation result", {"complete", "fail"});
        }
        if (!adnet::parseAdSlot(args[0].text)) return "unknown ad slot " + scenario::shown(args[0]);
        // minArgs is 2 for the sake of secondary.init, so a slot line has to be measured here
        // before args[2] is read.
        if (args.size() < 3) return "expected load or show and an outcome";
        if (args[1].text == "load") {
            if (auto bad = scenario::needOneOf(args[2], "the load outcome", {"fill", "error", "empty"})) return bad;
        } else if (args[1].text == "show") {
            if (auto bad = scenario::needOneOf(args[2], "the show outcome", {"complete", "skip", "fail"})) return bad;
        } else {
            return "expected load or show, found " + scenario::shown(args[1]);
        }
        return checkLatency(args, 3);
    };
    c.run = [](Args args, RunContext& ctx) {
        adnet::SandboxScript& script = sandbox(ctx.runtime()).script();
        if (args[0].text == "secondary.init") {
            script.setSecondaryInit(args[1].text == "complete");
            return;
        }
        const adnet::AdSlot slot = *adnet::parseAdSlot(args[0].text);
        if (args[1].text == "load")
            script.setLoad(slot, *adnet::parseLoadOutcome(args[2].text), latencyOf(args, 3));
        else
            script.setShow(slot, *adnet::parseShowOutcome(args[2].text), latencyOf(args, 3));
    };
    return c;
}

Command consentCommand() {
    Command c;
    c.usage =
        "consent update ok|error / consent required yes|no / consent form available|unavailable / "
        "consent form load ok|error / consent dismiss ok|error";
    c.minArgs = 2;
    c.maxArgs = 3;
    c.stage = Stage::Any;
    c.check = [](Args args, const CheckContext&) -> CheckResult {
        const std::string& what = args[0].text;
        // form comes in two shapes: form load ok has three arguments, form available has two. The
        // longer one has to be tried first, since the size test below refuses anything but two;
        // update ok extra ends there.
        if (what == "form" && args.size() == 3 && args[1].text == "load")
            return scenario::needOneOf(args[2], "the form load result", {"ok", "error"});
        if (args.size() != 2) return "expected one setting and its value";
        if (what == "update" || what == "dismiss") return scenario::needOneOf(args[1], "the result", {"ok", "error"});
        if (what == "required") return scenario::needOneOf(args[1], "the answer", {"yes", "no"});
        if (what == "form") return scenario::needOneOf(args[1], "the form", {"available", "unavailable"});
        return "unknown consent setting " + scenario::shown(args[0]);
    };
    c.run = [](Args args, RunContext& ctx) {
        adnet::SandboxScript& script = sandbox(ctx.runtime()).script();
        const std::string& what = args[0].text;
        // The size tells the two shapes of form apart again. The final branch is form available or
        // unavailable by elimination, as check lets no other setting through.
        if (what == "form" && args.size() == 3)
            script.setConsentFormLoad(args[2].text == "ok");
        else if (what == "update")
            script.setConsentUpdate(args[1].text == "ok");
        else if (what == "dismiss")
            script.setConsentDismiss(args[1].text == "ok");
        else if (what == "required")
            script.setConsentRequired(args[1].text == "yes");
        else
            script.setConsentFormAvailable(args[1].text == "available");
    };
    return c;
}

Command appCommand() {
    Command c;
    c.usage = "app background|foreground";
    c.minArgs = c.maxArgs = 1;
    c.stage = Stage::Play;
    c.check = [](Args args, const CheckContext&) {
        return scenario::needOneOf(args[0], "the application state", {"background", "foreground"});
    };
    c.run = [](Args args, RunContext& ctx) {
        const bool background = args[0].text == "background";
        sandbox(ctx.runtime())
            .primary()
            .notifyAppState(background ? adnet::AppState::Background : adnet::AppState::Foreground);
        ctx.frame(); // the notification arrives through the network's queue in this frame
    };
    return c;
}

// As in sandbox, the reporting call must not return when nothing was found.
vehicle::VehicleControls& controlsOf(engine::Runtime& rt) {
    auto* controls = rt.findObjectOfType<vehicle::VehicleControls>();
    if (!controls) RunContext::fail("expected the driving controls on screen, found none active");
    return *controls;
}

// The autopilot drives with the player's own controls until the frame in
// which its goal is reached, or fails the run when the time runs out.
void runAutopilot(Args args, RunContext& ctx, const content::GameContent& content, gameplay::Autopilot::Mode mode,
                  double defaultSeconds) {
    engine::Runtime& rt = ctx.runtime();
    // CurrentLevel counts from 1 and content.levels from 0, so the size test guards the index
    // level - 1 below: with 30 levels, level 30 reads element 29 and 31 is refused.
    const int level = core::crossScene(rt).CurrentLevel;
    if (rt.activeSceneName() != "GamePlay" || level < 1 || level > static_cast<int>(content.levels.size()))
        RunContext::fail("expected a level being played, found scene " + rt.activeSceneName());
    vehicle::VehicleControls& controls = controlsOf(rt);
    // The controls may be destroyed while the frames below run, for example by a scene change. The
    // Ref then tests false, while the plain reference would dangle.
    const engine::Ref<vehicle::VehicleControls> held(controls);
    const double seconds = args.size() > 1 ? *scenario::numberOf(args[1]) : defaultSeconds;
    gameplay::Autopilot pilot(rt, content.levels[static_cast<std::size_t>(level - 1)], controls, mode);
    const bool crash = mode == gameplay::Autopilot::Mode::Crash;
    const bool reached = ctx.framesUntil(RunContext::framesFor(seconds), [&] {
        // The goal is looked at before driving, so no new input is written once it has been
        // reached.
        if (crash ? pilot.touchedBarrier() : pilot.enteredFinishZone()) return true;
        if (held) pilot.drive();
        return false;
    });
    // Lets go of the controls before the result is judged, whether the goal was reached or the
    // time ran out, so the last input does not stay set for later commands.
    if (vehicle::VehicleControls* c = held.get()) {
        c->throttle = c->brake = c->steer = 0.0f;
        c->steerIsAnalogue = false;
    }
    if (!reached)
        RunContext::fail(crash ? "expected the vehicle to touch a barrier within " + scenario::shown(args.back()) +
                                     " s, found it never did"
                               : "expected the finish zone to report the vehicle, found it did not within the time");
}

Command driveCommand(std::shared_ptr<const content::GameContent> content) {
    Command c;
    c.usage = "drive autopilot [SECONDS] / drive crash [SECONDS] / drive THROTTLE STEER SECONDS";
    c.minArgs = 1;
    c.maxArgs = 3;
    c.stage = Stage::Play;
    c.check = [](Args args, const CheckContext&) -> CheckResult {
        if (args[0].text == "autopilot" || args[0].text == "crash") {
            if (args.size() > 2) return "expected drive " + args[0].text + " [SECONDS]";
            return args.size() == 2 ? scenario::needNumber(args[1], "SECONDS", 0.0) : std::nullopt;
        }
        if (args.size() != 3) return "expected drive THROTTLE STEER SECONDS";
        // The first two arguments are inputs and the third is a duration with its own test, so 1
        // -0.5 3 is accepted and 1.5 0 3 is refused.
        for (std::size_t i = 0; i < 2; ++i) {
            const auto v = scenario::numberOf(args[i]);
            if (!v || *v < -1.0 || *v > 1.0)
                return "expected a driving input from -1 to 1, found " + scenario::shown(args[i]);
        }
        return scenario::needNumber(args[2], "SECONDS", 0.0);
    };
    // The captured shared pointer keeps the content alive as long as the command, which lets
    // runAutopilot take a plain reference. The limits of 120 and 30 seconds apply when SECONDS is
    // left out.
    c.run = [content](Args args, RunContext& ctx) {
        if (args[0].text == "autopilot")
            return runAutopilot(args, ctx, *content, gameplay::Autopilot::Mode::FollowPath, 120);
        if (args[0].text == "crash") return runAutopilot(args, ctx, *content, gameplay::Autopilot::Mode::Crash, 30);
        vehicle::VehicleControls& controls = controlsOf(ctx.runtime());
        const engine::Ref<vehicle::VehicleControls> held(controls);
        controls.throttle = static_cast<float>(*scenario::numberOf(args[0]));
        controls.steer = static_cast<float>(*scenario::numberOf(args[1]));
        controls.steerIsAnalogue = false; // a held input, as a key or an arrow
        // The inputs are set once and held: drive 1 -0.5 3 runs 3 seconds of frames with throttle
        // 1 and steer -0.5, then puts both back to 0 if the controls still exist.
        ctx.frames(RunContext::framesFor(*scenario::numberOf(args[2])));
        if (vehicle::VehicleControls* let = held.get()) let->throttle = let->steer = 0.0f;
    };
    return c;
}

} // namespace

// The content is moved into the drive command, the one command here that needs the level data.
void addGameCommands(scenario::CommandTable& table, std::shared_ptr<const content::GameContent> content) {
    table.add("ads", adsCommand());
    table.add("consent", consentCommand());
    table.add("app", appCommand());
    table.add("drive", driveCommand(std::move(content)));
}

} // namespace app
