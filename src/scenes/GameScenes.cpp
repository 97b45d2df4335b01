#include "scenes/GameScenes.h"

#include "scenes/SceneIndex.h"

namespace scenes {

engine::SceneTable makeSceneTable(std::shared_ptr<const GameContent> content) {
    return {
        {kLoading, kLoadingName, [](engine::Runtime& rt) { buildLoadingScene(rt); }},
        {kMenu, kMenuName, [content](engine::Runtime& rt) { buildMenuScene(rt, *content); }},
        {kGamePlay, kGamePlayName, [content](engine::Runtime& rt) { buildGamePlayScene(rt, *content); }},
    };
}

} // namespace scenes
