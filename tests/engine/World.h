#pragma once
// A runtime with three scenes whose builders each test fills in, a journal
// the probes write to, and helpers that step frames by hand.
#include "Probe.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// Notes the frame phases the runtime hands to systems.
class PhaseRecorder : public System {
public:
    explicit PhaseRecorder(Journal* journal = nullptr) : journal_(journal) {}
    void beginFrame(double) override { note("beginFrame"); }
    void fixedStep(float dt) override {
        ++fixedSteps;
        lastStep = dt;
        note("fixedStep");
    }
    void endFrame() override { note("endFrame"); }

    int fixedSteps = 0;
    float lastStep = 0.0f;

private:
    void note(const char* phase) {
        if (journal_) journal_->push_back(phase);
    }
    Journal* journal_;
};

class World {
public:
    static constexpr std::array<const char*, 3> kSceneNames{"Loading", "Menu", "GamePlay"};

    Journal journal;
    std::array<std::function<void(Runtime&)>, 3> build; // by build index
    Runtime rt{scenes()};

    Probe& probe(std::string name, GameObject* parent = nullptr) {
        return rt.createObject(std::move(name), parent).addComponent<Probe>(journal);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
    // Runs `n` frames; the 1-based numbers of those in which `entry` was noted.
    std::vector<int> framesNoting(std::string_view entry, int n) {
        std::vector<int> hits;
        for (int i = 1; i <= n; ++i) {
            const long before = count(entry);
            rt.frame();
            if (count(entry) > before) hits.push_back(i);
        }
        return hits;
    }
    long count(std::string_view entry) const { return std::count(journal.begin(), journal.end(), entry); }
    // The hooks noted for the object named `object`, in order.
    std::vector<std::string> hooksOf(std::string_view object) const {
        std::vector<std::string> hooks;
        for (const std::string& e : journal)
            if (e.size() > object.size() && e.starts_with(object) && e[object.size()] == '.')
                hooks.push_back(e.substr(object.size() + 1));
        return hooks;
    }

private:
    SceneTable scenes() {
        SceneTable table;
        for (int i = 0; i < static_cast<int>(kSceneNames.size()); ++i)
            table.push_back({i, kSceneNames[static_cast<std::size_t>(i)], [this, i](Runtime& r) {
                                 if (build[static_cast<std::size_t>(i)]) build[static_cast<std::size_t>(i)](r);
                             }});
        return table;
    }
};

class EngineTest : public ::testing::Test, protected World {};

using Hooks = std::vector<std::string>;

} // namespace engine::test
