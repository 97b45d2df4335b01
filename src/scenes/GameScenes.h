#pragma once
// The scene table of the game: {build index, name, builder}.
#include "content/GameContent.h"
#include "core/WorldViewModel.h"
#include "engine/SceneTable.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace scenes {

// Each load hands `drawn` what the view draws of the new scene.
engine::SceneTable makeSceneTable(std::shared_ptr<const content::GameContent> content,
                                  std::shared_ptr<core::WorldViewModel> drawn);

// The objects that live for the whole run. The loading scene makes them in a
// normal start; a run that boots straight into another scene makes them first.
std::vector<engine::GameObject*> buildWholeRunObjects(engine::Runtime& runtime);

void buildLoadingScene(engine::Runtime& runtime);
void buildMenuScene(engine::Runtime& runtime, const content::GameContent& content, core::WorldViewModel& drawn);
void buildGamePlayScene(engine::Runtime& runtime, const content::GameContent& content, core::WorldViewModel& drawn);

} // namespace scenes
