#include "scenes/GameScenes.h"

#include "core/SceneIndex.h"

namespace scenes {

engine::SceneTable makeSceneTable(std::shared_ptr<const GameContent> content) {
    return {
        {core::kLoading, core::kLoadingName, [](engine::Runtime& rt) { buildLoadingScene(rt); }},
        {core::kMenu, core::kMenuName, [content](engine::Runtime& rt) { buildMenuScene(rt, *content); }},
        {core::kGamePlay, core::kGamePlayName, [content](engine::Runtime& rt) { buildGamePlayScene(rt, *content); }},
    };
}

} // namespace scenes
