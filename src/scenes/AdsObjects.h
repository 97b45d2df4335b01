#pragma once
// The advertising objects of the game's scenes: those that live for the whole
// run (made once, by the loading scene) and each scene's reward dispatcher.
#include <vector>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace scenes {

// The ad manager with its five scene objects as children, the secondary
// network's initializer with its two wrappers, and the consent component, in
// the shipped configuration: test mode, every format on but the top banner.
// The wrappers and the consent component are kept across scenes here; the ad
// manager keeps itself on its first frame. Returns the roots.
std::vector<engine::GameObject*> buildAdsObjects(engine::Runtime& runtime);

// A scene's RewardManager with its audio source and clips. Build it before the
// scene's reward manager, which reaches it through RewardManager::instance.
engine::GameObject& buildRewardDispatcher(engine::Runtime& runtime);

} // namespace scenes
