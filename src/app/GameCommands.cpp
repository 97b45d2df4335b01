#include "app/GameCommands.h"

#include "adnet/AdSlot.h"
#include "adnet/SandboxAdNetworks.h"
#include "engine/Runtime.h"
#include "scenario/Arguments.h"
#include "scenario/CommandTable.h"
#include "scenario/RunContext.h"

#include <string>

namespace app {
namespace {

using scenario::Args;
using scenario::CheckContext;
using scenario::CheckResult;
using scenario::Command;
using scenario::RunContext;
using scenario::Stage;

adnet::SandboxAdNetworks& sandbox(engine::Runtime& rt) {
    adnet::SandboxAdNetworks* networks = rt.system<adnet::SandboxAdNetworks>();
    if (!networks) RunContext::misuse("this game runs without the sandbox ad networks");
    return *networks;
}

// "after SECONDS" at the end of an ads line, when present.
CheckResult checkLatency(Args args, std::size_t at) {
    if (args.size() == at) return std::nullopt;
    if (args.size() != at + 2 || args[at].text != "after") return "expected nothing more, or after SECONDS";
    return scenario::needNumber(args[at + 1], "SECONDS", 0.0);
}

std::optional<double> latencyOf(Args args, std::size_t at) {
    if (args.size() < at + 2) return std::nullopt;
    return scenario::numberOf(args[at + 1]);
}

Command adsCommand() {
    Command c;
    c.usage = "ads SLOT load fill|error|empty [after SECONDS] / ads SLOT show complete|skip|fail [after SECONDS] / "
              "ads secondary.init complete|fail";
    c.minArgs = 2;
    c.maxArgs = 5;
    c.stage = Stage::Any;
    c.check = [](Args args, const CheckContext&) -> CheckResult {
        if (args[0].text == "secondary.init") {
            if (args.size() != 2) return "expected ads secondary.init complete|fail";
            return scenario::needOneOf(args[1], "the initialisation result", {"complete", "fail"});
        }
        if (!adnet::parseAdSlot(args[0].text)) return "unknown ad slot " + scenario::shown(args[0]);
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
        if (args[1].text == "load") script.setLoad(slot, *adnet::parseLoadOutcome(args[2].text), latencyOf(args, 3));
        else script.setShow(slot, *adnet::parseShowOutcome(args[2].text), latencyOf(args, 3));
    };
    return c;
}

Command consentCommand() {
    Command c;
    c.usage = "consent update ok|error / consent required yes|no / consent form available|unavailable / "
              "consent form load ok|error / consent dismiss ok|error";
    c.minArgs = 2;
    c.maxArgs = 3;
    c.stage = Stage::Any;
    c.check = [](Args args, const CheckContext&) -> CheckResult {
        const std::string& what = args[0].text;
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
        if (what == "form" && args.size() == 3) script.setConsentFormLoad(args[2].text == "ok");
        else if (what == "update") script.setConsentUpdate(args[1].text == "ok");
        else if (what == "dismiss") script.setConsentDismiss(args[1].text == "ok");
        else if (what == "required") script.setConsentRequired(args[1].text == "yes");
        else script.setConsentFormAvailable(args[1].text == "available");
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
        sandbox(ctx.runtime()).primary().notifyAppState(background ? adnet::AppState::Background
                                                                   : adnet::AppState::Foreground);
        ctx.frame(); // the notification arrives through the network's queue in this frame
    };
    return c;
}

} // namespace

void addGameCommands(scenario::CommandTable& table) {
    table.add("ads", adsCommand());
    table.add("consent", consentCommand());
    table.add("app", appCommand());
}

} // namespace app
