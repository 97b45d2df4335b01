#pragma once
// One run of the game: the runtime with the game's scenes, classes, session values
// and packages installed, its store opened. Every front end (headless,
// scenario, window) drives a GameSession.
#include "content/GameContent.h"
#include "core/WorldViewModel.h"
#include "engine/Log.h"
#include "scenario/Host.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace adnet {
class SandboxAdNetworks;
}

namespace app {

struct SessionOptions {
    std::filesystem::path assetFolder;
    std::optional<std::filesystem::path> dataFolder; // none: an in-memory store
    engine::Platform platform = engine::Platform::Android;
    // Attached before the store opens, so they see what opening it says.
    std::vector<engine::Log::Sink> logSinks{};
};

class GameSession : public scenario::Host {
public:
    // Throws levels::ContentFileError for bad content, engine::FolderInUse for a data
    // folder another running game holds.
    explicit GameSession(const SessionOptions& options);
    ~GameSession() override;

    engine::Runtime& runtime() override { return *runtime_; }
    const content::GameContent& content() const { return *content_; }
    // What the view draws of the scene on show, refreshed at each load.
    const core::WorldViewModel& drawn() const { return *drawn_; }
    void start(std::optional<int> buildIndex) override;
    void addCommands(scenario::CommandTable& table) override;
    void afterFrame() override {
        if (frameObserver_) frameObserver_();
    }

    // What a scripted run calls after each frame (the window draws it).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    adnet::SandboxAdNetworks& adNetworks();
    // The application going to the background (true) or coming back, as the
    // phone reports it: the networks hear it (app-open ads).
    void setAppInBackground(bool background);

private:
    std::shared_ptr<const content::GameContent> content_;
    std::shared_ptr<core::WorldViewModel> drawn_ = std::make_shared<core::WorldViewModel>();
    std::unique_ptr<engine::Runtime> runtime_;
    std::function<void()> frameObserver_;
};

} // namespace app
