#include "scenes/GameScenes.h"

#include "scenes/SceneIndex.h"

namespace scenes {

engine::SceneTable makeSceneTable(std::shared_ptr<const GameContent> content,
                                  std::shared_ptr<core::WorldViewModel> drawn) {
    return {
        {kLoading, kLoadingName,
         [drawn](engine::Runtime& rt) {
             drawn->clear();
             buildLoadingScene(rt);
         }},
        {kMenu, kMenuName,
         [content, drawn](engine::Runtime& rt) {
             drawn->clear();
             buildMenuScene(rt, *content, *drawn);
         }},
        {kGamePlay, kGamePlayName,
         [content, drawn](engine::Runtime& rt) {
             drawn->clear();
             buildGamePlayScene(rt, *content, *drawn);
         }},
    };
}

} // namespace scenes
