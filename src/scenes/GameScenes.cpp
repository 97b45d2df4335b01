/*
 * Builds the scene table; its builders hold shared pointers to the content and the view model, so
 * both live at least as long as the table.
 */
#include "scenes/GameScenes.h"

#include "core/SceneIndex.h"

namespace scenes {

engine::SceneTable makeSceneTable(std::shared_ptr<const content::GameContent> content,
                                  std::shared_ptr<core::WorldViewModel> drawn) {
    return {
        {core::kLoading, core::kLoadingName,
         [drawn](engine::Runtime& rt) {
             drawn->clear();
             buildLoadingScene(rt);
         }},
        {core::kMenu, core::kMenuName,
         [content, drawn](engine::Runtime& rt) {
             // Comes first, so that nothing of the previous scene is still listed when the builder
             // adds its own.
             drawn->clear();
             buildMenuScene(rt, *content, *drawn);
         }},
        {core::kGamePlay, core::kGamePlayName,
         [content, drawn](engine::Runtime& rt) {
             drawn->clear();
             buildGamePlayScene(rt, *content, *drawn);
         }},
    };
}

} // namespace scenes
