#pragma once
// Draws the scene's world from its objects: the ground, the active level's
// road, barriers, finish arch and gifts, the trees around it, the vehicles with their wheels, the
// celebration, and in the menu the vehicle on show with its flag.
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "render/ShapeSink.h"
#include "scenes/GameContent.h"
#include "view/Scenery.h"

#include <map>

#include <vector>

namespace view {

class WorldPainter {
public:
    explicit WorldPainter(const scenes::GameContent& content) : content_(content) {}

    // `seconds` is the view's own clock, for what spins and flies.
    void draw(render::ShapeSink& renderer, const engine::Runtime& rt, double seconds);

private:
    struct Celebration {
        engine::Ref<const engine::GameObject> object;
        double since = 0.0;
    };

    void drawLevel(render::ShapeSink& r, const engine::Runtime& rt, double seconds);
    void drawRoad(render::ShapeSink& r, int levelIndex);
    void drawScenery(render::ShapeSink& r, const engine::Runtime& rt);
    void drawVehicles(render::ShapeSink& r, const engine::Runtime& rt);
    void drawShowroom(render::ShapeSink& r, const engine::Runtime& rt, double seconds);
    void drawCelebrations(render::ShapeSink& r, const engine::Runtime& rt, double seconds);

    const scenes::GameContent& content_;
    std::vector<Celebration> celebrations_;
    std::map<int, std::vector<SceneryItem>> scenery_; // by level index, placed the first time it shows
};

} // namespace view
