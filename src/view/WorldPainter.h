#pragma once
// Draws the scene's world from what its builder handed over: the ground, the
// active level's road, barriers, finish arch and gifts, the trees around it,
// the vehicles with their wheels, the celebration, and in the menu the vehicle
// on show with its flag.
#include "content/GameContent.h"
#include "core/WorldViewModel.h"
#include "engine/Ref.h"
#include "render/ShapeSink.h"
#include "view/Scenery.h"

#include <map>

#include <vector>

namespace view {

class WorldPainter {
public:
    WorldPainter(const content::GameContent& content, const core::WorldViewModel& drawn)
        : content_(content), drawn_(drawn) {}

    // `seconds` is the view's own clock, for what spins and flies.
    void draw(render::ShapeSink& renderer, double seconds);

private:
    struct Celebration {
        engine::Ref<const engine::GameObject> object;
        double since = 0.0;
    };

    void drawLevel(render::ShapeSink& r, const core::LevelView& level, double seconds);
    void drawRoad(render::ShapeSink& r, int levelIndex);
    void drawScenery(render::ShapeSink& r, int levelIndex);
    void drawVehicles(render::ShapeSink& r);
    void drawShowroom(render::ShapeSink& r, const core::ShowroomView& showroom, double seconds);
    void drawCelebrations(render::ShapeSink& r, double seconds);

    const content::GameContent& content_;
    const core::WorldViewModel& drawn_;
    std::vector<Celebration> celebrations_;
    std::map<int, std::vector<SceneryItem>> scenery_; // by level index, placed the first time it shows
};

} // namespace view
