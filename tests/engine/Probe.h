#pragma once
// A behaviour that writes every hook it receives into a shared journal as
// "<object name>.<hook>", and runs whatever a test attached to that hook.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::test {

using Journal = std::vector<std::string>;

class Probe : public BehaviourOf<Probe> {
public:
    static constexpr std::string_view kTypeName = "Probe";
    static void describe(TypeBuilder<Probe>& t) {
        t.op("Ping", &Probe::Ping).op("Pong", &Probe::Pong).op("Take", &Probe::Take).field("count", &Probe::count);
    }
    using Action = std::function<void(Probe&)>;

    explicit Probe(Journal& journal) : journal_(&journal) {}

    // Runs `action` every time `hook` is noted on this probe (copies keep it).
    Probe& on(std::string hook, Action action) {
        actions_[std::move(hook)] = std::move(action);
        return *this;
    }

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGui(const GuiEvent& event) override {
        events.push_back(event);
        note("onGui");
    }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    void Take(int) { note("Take"); } // only with an argument: no delayed call can reach it

    int count = 0;
    std::vector<GuiEvent> events;

private:
    void note(const std::string& hook) {
        journal_->push_back(gameObject().name() + "." + hook);
        if (auto it = actions_.find(hook); it != actions_.end()) {
            const Action action = it->second; // the action may replace itself
            action(*this);
        }
    }

    Journal* journal_;
    std::map<std::string, Action> actions_;
};

} // namespace engine::test
