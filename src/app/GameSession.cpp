#include "app/GameSession.h"

#include "adnet/SandboxAdNetworks.h"
#include "app/GameCommands.h"

#include <fmt/format.h>
#include <stdexcept>

#include "ads/AdsInitializer.h"
#include "ads/AdsManager.h"
#include "ads/GDPRScript.h"
#include "ads/InterstitialAdsAlt.h"
#include "ads/LargeBannerLoadingHandle.h"
#include "ads/RewardedAdsAlt.h"
#include "core/CrossSceneState.h"
#include "core/RewardSink.h"
#include "core/SceneIndex.h"
#include "engine/SkinnedMeshRenderer.h"
#include "gameplay/FailTrigger.h"
#include "gameplay/Finishscript.h"
#include "gameplay/GameManager.h"
#include "gameplay/SmallBehaviours.h"
#include "menu/LoadingScript.h"
#include "menu/MainMenu.h"
#include "menu/ShareNetwork.h"
#include "menu/roundCam.h"
#include "physics/PhysicsSystem.h"
#include "rewards/GamePlayRewardManager.h"
#include "rewards/MenuRewardManager.h"
#include "rewards/RewardManager.h"
#include "scenes/GameScenes.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"
#include "vehicle/VehicleSettings.h"

namespace app {

namespace {
// A folder where no store can be made at all still lets the game be played:
// this run's progress then lives in memory, and the log says so once. A folder
// another running game holds is the player's progress in use, never replaced
// by an empty store: that stops the session.
std::unique_ptr<engine::PrefStore> openStore(const std::filesystem::path& folder, engine::Runtime& rt) {
    try {
        return engine::PrefStore::open(folder, rt.log(), &rt.trace());
    } catch (const engine::FolderInUse&) {
        throw;
    } catch (const std::runtime_error& e) {
        rt.log().error(
            fmt::format("No preference store can be kept in \"{}\" ({}); this run's progress will not be saved",
                        folder.string(), e.what()));
        return engine::PrefStore::inMemory(&rt.trace());
    }
}

// Called from the constructor, so the registry is filled before start can boot a scene.
void registerGameTypes(engine::TypeRegistry& types) {
    types.add<ads::AdsManager>();
    types.add<ads::AdsInitializer>();
    types.add<ads::InterstitialAdsAlt>();
    types.add<ads::RewardedAdsAlt>();
    types.add<ads::GDPRScript>();
    types.add<ads::LargeBannerLoadingHandle>();
    types.add<rewards::RewardManager>();
    types.add<rewards::GamePlayRewardManager>();
    types.add<rewards::giftscript>();
    types.add<gameplay::GameManager>();
    types.add<gameplay::FailTrigger>();
    types.add<gameplay::Finishscript>();
    types.add<gameplay::LookAt>();
    types.add<gameplay::PlayerTracker>();
    types.add<gameplay::Paraglider>();
    types.add<menu::MainMenu>();
    types.add<menu::LoadingScript>();
    types.add<menu::roundCam>();
    types.add<menu::ShareNetwork>();
    types.add<rewards::MenuRewardManager>();
    types.add<engine::SkinnedMeshRenderer>();
    types.add<vehicle::VehicleController>();
    types.add<vehicle::VehicleControls>();
}
} // namespace

GameSession::GameSession(const SessionOptions& options)
    : content_(std::make_shared<content::GameContent>(content::loadGameContent(options.assetFolder))),
      runtime_(std::make_unique<engine::Runtime>(scenes::makeSceneTable(content_, drawn_), options.platform)) {
    engine::Runtime& rt = *runtime_;
    rt.setCopyListener([drawn = drawn_](const engine::GameObject& original, engine::GameObject& copy) {
        drawn->copied(original, copy);
    });
    for (const engine::Log::Sink& sink : options.logSinks) rt.log().addSink(sink);
    if (options.dataFolder) rt.setStore(openStore(*options.dataFolder, rt));
    registerGameTypes(rt.types());
    // The values that cross scenes belong to this session, reachable by name for tools.
    core::crossScene(rt);
    core::rewardSinkSlot(rt);
    rt.addSessionData(std::make_unique<vehicle::VehiclePackage>(rt.trace()));
    rt.addSystem(std::make_unique<physics::PhysicsSystem>());
    // The ad networks this build talks to: the scripted sandboxes.
    rt.addSystem(std::make_unique<adnet::SandboxAdNetworks>(rt.mainThread(), rt.trace()));
}

void GameSession::addCommands(scenario::CommandTable& table) { addGameCommands(table, content_); }

// Members go in reverse order of declaration: the runtime ends before this session lets go of the
// drawn model and the content.
GameSession::~GameSession() = default;

void GameSession::start(std::optional<int> buildIndex) {
    engine::Runtime& rt = *runtime_;
    // Entering at another scene skips the loading one, so the objects that last the whole run are
    // built here by hand. With no index, or with kLoading itself, the boot goes through the
    // loading scene and nothing is built here.
    if (buildIndex && *buildIndex != core::kLoading) {
        // Made outside any scene, so they must be kept before the first load.
        for (engine::GameObject* root : scenes::buildWholeRunObjects(rt)) rt.keepAcrossScenes(*root);
    }
    rt.boot(buildIndex.value_or(core::kLoading));
}

adnet::SandboxAdNetworks& GameSession::adNetworks() {
    auto* networks = runtime_->system<adnet::SandboxAdNetworks>();
    // The constructor installs the networks, so a null here is a mistake in the program and not a
    // state of play.
    if (!networks) throw std::logic_error("the session has no ad networks");
    return *networks;
}

// Tells the primary network and nothing else: the runtime is not paused here, so a caller that
// wants game time to stop must also run no frames.
void GameSession::setAppInBackground(bool background) {
    adNetworks().primary().notifyAppState(background ? adnet::AppState::Background : adnet::AppState::Foreground);
}

} // namespace app
