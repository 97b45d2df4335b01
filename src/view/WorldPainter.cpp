/*
 * Draws one frame of the 3D world as plain shapes sent to a ShapeSink, reading the scene through
 * drawn_ and the level and vehicle data through content_. draw() chooses between the showroom and
 * the played world; the latter goes level first, with its road, blocks, gifts and trees, then
 * vehicles, then confetti. Animation is worked out from `seconds`, so little is remembered between
 * frames: scenery_ holds each level's tree positions and celebrations_ the time each burst was
 * first seen. Level and vehicle indices are checked against content_ before they are used.
 */
#include "view/WorldPainter.h"

#include "engine/Renderer.h"
#include "physics/BoxCollider.h"
#include "physics/VehicleDef.h"
#include "scenes/MenuLayout.h"
#include "vehicle/VehicleController.h"
#include "view/RoadJoints.h"
#include "view/Scenery.h"
#include "view/UnitHash.h"
#include "view/VehicleShapes.h"
#include "view/WorldPalette.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace view {

namespace palette = world_palette;
using render::Shape;

namespace {

// Both the width of the straight pieces and the diameter of the joint discs: the two must agree,
// or bends would show steps at the road's edge.
constexpr float kRoadWidth = 7.0f;
constexpr float kWheelWidth = 0.3f;

glm::mat4 worldMatrix(const engine::Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1.0f), t.lossyScale());
}

glm::mat4 yawMatrix(engine::Vec3 at, float yawRadians) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), yawRadians, engine::kUp);
}

// The unit box is scaled first and moved second, so `centre` is in the units of `base` and is not
// multiplied by `size`.
glm::mat4 part(const glm::mat4& base, engine::Vec3 centre, engine::Vec3 size) {
    return glm::scale(glm::translate(base, centre), size);
}

// Measured from +z towards +x, the same sense in which yawMatrix turns, so a yaw read here can be
// handed straight to it. Pitch and roll are lost, which keeps whatever uses it flat on the ground.
float yawOf(engine::Quat rotation) {
    const engine::Vec3 f = rotation * engine::kForward;
    return std::atan2(f.x, f.z);
}

// The cylinder's axis is its local x, hence the width in x and the diameter in y and z. The hub
// reuses the tyre's matrix: 1.05 of the width makes it stand 0.0075 m out of the tyre on each
// side, where it can be seen.
void drawWheel(render::ShapeSink& r, engine::Vec3 at, engine::Quat rotation) {
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(rotation),
                                   {kWheelWidth, 2.0f * physics::kWheelRadius, 2.0f * physics::kWheelRadius});
    r.drawShape(Shape::Cylinder, m, palette::kTyre);
    r.drawShape(Shape::Cylinder, glm::scale(m, {1.05f, 0.55f, 0.55f}), {0.75f, 0.75f, 0.78f, 1.0f});
}

void shadowUnder(render::ShapeSink& r, const engine::Transform& t, engine::Vec2 footprint, float darkness,
                 float sunOffset = 0.0f) {
    // Moved away from the sun (high, ahead and to the right: see GameView's
    // daylight) by `sunOffset` metres, so that a tall body's shadow falls beside it.
    const engine::Vec3 p = t.position() + engine::Vec3{-0.4f, 0.0f, 0.3f} * sunOffset;
    // Laid at height 0 whatever the object's own height, with 0.25 m added to each half side: a
    // footprint of 2 by 4 m gives 1.25 by 2.25.
    r.drawContactShadow({p.x, 0.0f, p.z}, footprint * 0.5f + 0.25f, glm::degrees(yawOf(t.rotation())), darkness);
}

} // namespace

// A stand that is being destroyed counts as gone, so the world is drawn from that frame on. The
// showroom returns early: levels, vehicles and confetti are not drawn with it.
void WorldPainter::draw(render::ShapeSink& r, double seconds) {
    if (const auto& showroom = drawn_.showroom(); showroom && showroom->stand && !showroom->stand->destroying()) {
        r.drawGround(palette::kShowroomA, palette::kShowroomB, 2.0f);
        drawShowroom(r, *showroom, seconds);
        return;
    }
    r.drawGround(palette::kGrassA, palette::kGrassB, 4.0f);
    // The level played is the one whose root is on; the others wait inactive.
    for (const core::LevelView& level : drawn_.levels())
        if (core::shown(level.root)) drawLevel(r, level, seconds);
    drawVehicles(r);
    drawCelebrations(r, seconds);
}

// The finish zone's visibility also decides whether the road and the trees are drawn; walls,
// barriers and gifts each go by their own.
void WorldPainter::drawLevel(render::ShapeSink& r, const core::LevelView& level, double seconds) {
    if (core::shown(level.finishZone)) {
        const engine::GameObject& zone = *level.finishZone;
        drawRoad(r, level.index);
        const auto* box = zone.getComponent<physics::BoxCollider>();
        const engine::Vec3 size = box ? box->size : engine::Vec3{6.0f, 2.0f, 6.0f};
        const engine::Vec3 at = zone.transform().position();
        const float yaw = yawOf(zone.transform().rotation());
        // Only the zone's place and heading are used, at ground height, so the stripes and the
        // arch stand level even if the zone's object is raised or tilted. The entry side is local
        // -z.
        const glm::mat4 base = yawMatrix({at.x, 0.0f, at.z}, yaw);
        r.drawStripes(glm::scale(glm::translate(base, {0.0f, 0.03f, 0.0f}), {size.x, 1.0f, size.z}),
                      palette::kFinishLight, palette::kFinishDark, 8.0f);
        // The arch over the zone's entry side, tall enough to show over the
        // walls, and a beacon turning high above it that shows from afar.
        for (float side : {-0.5f, 0.5f})
            r.drawShape(Shape::Box, part(base, {side * size.x, 2.5f, -0.5f * size.z}, {0.35f, 5.0f, 0.35f}),
                        palette::kFinishPost);
        r.drawShape(Shape::Box, part(base, {0.0f, 5.0f, -0.5f * size.z}, {size.x + 0.35f, 0.9f, 0.3f}),
                    palette::kFinishDark);
        // Four light panels on the dark beam, each as wide as the gap between them: for a zone 8 m
        // wide they are 1 m wide, centred at -3, -1, 1 and 3. At 0.16 m out they sit just on the
        // beam's face, which is 0.15 m from its middle.
        for (int k = 0; k < 4; ++k)
            r.drawShape(Shape::Box,
                        part(base, {(static_cast<float>(k) - 1.5f) * size.x / 4.0f, 5.0f, -0.5f * size.z - 0.16f},
                             {size.x / 8.0f, 0.45f, 0.02f}),
                        palette::kFinishLight);
        // The cube is tilted in its own space before the yaw is applied, so the tilt goes round
        // with it. Its height swings between 8.7 and 9.3 m.
        const glm::mat4 beacon =
            glm::rotate(yawMatrix({at.x, 9.0f + 0.3f * static_cast<float>(std::sin(seconds * 2.0)), at.z},
                                  static_cast<float>(seconds) * 1.5f),
                        glm::quarter_pi<float>(), engine::Vec3{1.0f, 0.0f, 1.0f});
        r.drawShape(Shape::Box, glm::scale(beacon, engine::Vec3{1.4f}), palette::kBeacon);
    }
    // Sizes a block from its collider, so what is seen matches what is hit; a block without a
    // BoxCollider is skipped. The matrix leaves out the object's scale.
    auto drawBlock = [&](const core::ObjectRef& block, bool wall) {
        if (!core::shown(block)) return;
        const auto* box = block->getComponent<physics::BoxCollider>();
        if (!box) return;
        const engine::Transform& t = block->transform();
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
        const engine::Vec3 s = box->size;
        constexpr float kCap = 0.12f;
        // For a wall 1 m high the box runs from -0.5 to 0.44 about its centre and the cap from
        // 0.44 to 0.56, so they meet without overlapping. A wall no taller than the cap would have
        // almost nothing left, so it keeps its full box.
        if (wall && s.y > kCap) {
            // The wall up to its cap's underside: the cap, wider, hides the rest.
            r.drawShape(Shape::Box,
                        part(m, box->center - engine::Vec3{0.0f, 0.25f * kCap, 0.0f}, {s.x, s.y - 0.5f * kCap, s.z}),
                        palette::kWall);
        } else {
            r.drawShape(Shape::Box, part(m, box->center, s), wall ? palette::kWall : palette::kBarrier);
        }
        // The cap and the band are slightly wider than the block (0.02 m and 0.01 m a side), so
        // their faces never lie in the same plane as its own and flicker.
        if (wall)
            r.drawShape(Shape::Box,
                        part(m, box->center + engine::Vec3{0.0f, 0.5f * s.y, 0.0f}, {s.x + 0.04f, kCap, s.z + 0.04f}),
                        palette::kWallCap);
        else
            r.drawShape(Shape::Box, part(m, box->center, {s.x + 0.02f, 0.25f * s.y, s.z + 0.02f}),
                        palette::kBarrierBand);
        shadowUnder(r, t, {s.x, s.z}, 0.35f);
    };
    for (const core::ObjectRef& wall : level.walls) drawBlock(wall, true);
    for (const core::ObjectRef& barrier : level.barriers) drawBlock(barrier, false);
    for (const core::ObjectRef& gift : level.gifts) {
        if (!core::shown(gift)) continue;
        // Only x and z are taken from the gift; its height comes from the bob, between 0.75 and
        // 1.05 m.
        const engine::Vec3 at = gift->transform().position();
        const float bob = 0.15f * static_cast<float>(std::sin(seconds * 2.0));
        const glm::mat4 m = yawMatrix({at.x, 0.9f + bob, at.z}, static_cast<float>(seconds));
        r.drawShape(Shape::Box, part(m, {}, {0.9f, 0.9f, 0.9f}), palette::kGift);
        // The two ribbons cross at right angles and stand 0.025 m out of the box, so they show on
        // its faces.
        r.drawShape(Shape::Box, part(m, {}, {0.95f, 0.95f, 0.18f}), palette::kRibbon);
        r.drawShape(Shape::Box, part(m, {}, {0.18f, 0.95f, 0.95f}), palette::kRibbon);
        r.drawContactShadow({at.x, 0.0f, at.z}, {0.6f, 0.6f}, 0.0f, 0.4f);
    }
    if (core::shown(level.finishZone)) drawScenery(r, level.index);
}

void WorldPainter::drawScenery(render::ShapeSink& r, int index) {
    if (index < 0 || index >= static_cast<int>(content_.levels.size())) return;
    auto placed = scenery_.find(index);
    // Trees are placed on a level's first drawing and reused from then on, so a change to the
    // level's data after that does not move them.
    if (placed == scenery_.end())
        placed = scenery_.emplace(index, sceneryFor(content_.levels[static_cast<std::size_t>(index)])).first;
    for (const SceneryItem& item : placed->second) {
        // The item's second coordinate is world z. All parts scale with the tree's height: at 5 m
        // the trunk is 2 m tall and the crown is centred at 3 m, low enough to hide the trunk's
        // top.
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {item.at.x, 0.0f, item.at.y});
        const float h = item.size;
        r.drawShape(Shape::Box, part(at, {0.0f, 0.2f * h, 0.0f}, {0.12f * h, 0.4f * h, 0.12f * h}), palette::kTrunk);
        r.drawShape(Shape::Sphere, part(at, {0.0f, 0.6f * h, 0.0f}, glm::vec3(0.55f * h)),
                    (item.at.x + item.at.y) > 0.0f ? palette::kLeaves : palette::kLeavesDark);
    }
}

void WorldPainter::drawRoad(render::ShapeSink& r, int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(content_.levels.size())) return;
    const std::vector<engine::Vec2>& path = content_.levels[static_cast<std::size_t>(levelIndex)].path;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vec2 a = path[i], b = path[i + 1];
        const engine::Vec2 d = b - a;
        const float length = glm::length(d);
        // Points that nearly coincide give no usable direction and a box without length. The joint
        // discs below still cover the spot.
        if (length < 1e-3f) continue;
        const engine::Vec2 mid = 0.5f * (a + b);
        const glm::mat4 base = yawMatrix({mid.x, 0.0f, mid.y}, std::atan2(d.x, d.y));
        // The layers are stacked by height so that none flickers through another: joint discs
        // reach 0.018 m, this piece 0.02, the dashes 0.027, and the finish stripes lie at 0.03.
        r.drawShape(Shape::Box, part(base, {0.0f, 0.01f, 0.0f}, {kRoadWidth, 0.02f, length}), palette::kAsphalt);
        // Dashes down the middle, 2 m on, 2 m off.
        for (float s = -0.5f * length + 1.0f; s < 0.5f * length - 1.0f; s += 4.0f)
            r.drawShape(Shape::Box, part(base, {0.0f, 0.022f, s + 1.0f}, {0.18f, 0.01f, 2.0f}), palette::kRoadLine);
    }
    // Round joints, so that bends have no gaps; of each only the wedges that
    // the pieces beside it leave uncovered (all of it beside a short piece).
    for (std::size_t i = 0; i < path.size(); ++i) {
        const engine::Vec2 p = path[i];
        // A quarter turn about z stands the cylinder's axis upright, so the scale's x is the
        // disc's thickness and y and z its diameter.
        const glm::mat4 disc = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {p.x, 0.009f, p.y}),
                                                      glm::half_pi<float>(), engine::Vec3{0.0f, 0.0f, 1.0f}),
                                          {0.018f, kRoadWidth, kRoadWidth});
        const GroundArc open = openJointArc(path, i, 0.5f * kRoadWidth);
        if (open.width >= glm::two_pi<float>()) {
            r.drawShape(Shape::Cylinder, disc, palette::kAsphalt);
            continue;
        }
        constexpr float kWedge = glm::two_pi<float>() / render::kCylinderWedges;
        // An open width of 0, where the road runs straight on, draws nothing at all. Turning about
        // local x after the scale is sound only because y and z are scaled alike; otherwise the
        // wedges would be skewed.
        for (int k = 0; k < render::kCylinderWedges && open.width > 0.0f; ++k) {
            const glm::mat4 wedge = glm::rotate(disc, static_cast<float>(k) * kWedge, engine::Vec3{1.0f, 0.0f, 0.0f});
            // Its two edges on the ground, from the disc's centre.
            const glm::vec4 start = wedge * glm::vec4(0.0f, 0.5f, 0.0f, 0.0f);
            // The fourth component is 0, so the disc's position drops out and only a direction is
            // left.
            const glm::vec4 end = wedge * glm::vec4(0.0f, 0.5f * std::cos(kWedge), 0.5f * std::sin(kWedge), 0.0f);
            const float a = std::atan2(start.z, start.x), b = std::atan2(end.z, end.x);
            // Brings the difference into -pi to pi, so a wedge across the seam is measured the
            // short way: from 170 to -175 degrees is 15, not -345. A negative result means the
            // wedge runs backwards in ground angles, as it does on a disc laid down like this, so
            // the arc then starts at its other edge, because GroundArc needs a width that is not
            // negative.
            const float width = std::remainder(b - a, glm::two_pi<float>());
            const GroundArc covers = width >= 0.0f ? GroundArc{a, width} : GroundArc{b, -width};
            // The spare degree keeps rounding from dropping a wedge that only just touches the
            // open part, which would leave a sliver of ground showing. At worst a hidden wedge is
            // drawn as well.
            if (arcsOverlap(covers, open, glm::radians(1.0f)))
                r.drawShape(Shape::CylinderWedge, wedge, palette::kAsphalt);
        }
    }
}

void WorldPainter::drawVehicles(render::ShapeSink& r) {
    for (const core::ShownVehicle& shown : drawn_.vehicles()) {
        if (!core::shown(shown.object)) continue;
        const engine::GameObject& o = *shown.object;
        const auto* car = o.getComponent<vehicle::VehicleController>();
        if (!car) continue;
        for (const engine::GameObject* child : o.children()) {
            const auto* mesh = child->getComponent<engine::MeshRenderer>();
            if (!mesh || !child->activeInHierarchy()) continue;
            // Indices count from 0 here but bodyStyleOf counts from 1, so index 0 is the
            // hatchback. The child's scale stretches the body's unit space to the vehicle's size.
            drawVehicleBody(r, worldMatrix(child->transform()), mesh->material.colour, bodyStyleOf(shown.index + 1));
            const engine::Vec3 s = child->transform().lossyScale();
            shadowUnder(r, o.transform(), {s.x, s.z}, 0.6f, 0.35f * s.y);
        }
        // The physics puts the wheels under the body; drawn there they would
        // hide, so each is moved out along the axle to stand flush with its side.
        float halfWidth = 0.9f;
        // Taken from the child that carries the mesh, as the body is, so wheels and body agree;
        // 0.9 m stands only when there is none.
        for (const engine::GameObject* child : o.children())
            if (child->getComponent<engine::MeshRenderer>()) halfWidth = 0.5f * child->transform().lossyScale().x;
        const engine::Vec3 right = o.transform().right();
        const engine::Vec3 centre = o.transform().position();
        for (int i = 0; i < car->wheelCount(); ++i) {
            const physics::WheelPose w = car->wheel(i);
            const float across = glm::dot(w.position - centre, right);
            // Leaves the tyre's outer face 0.04 m beyond the body's side. With a half width of 0.9
            // and a wheel at -0.6, out is 0.19 and copysign sends it left to -0.79, its face at
            // -0.94. A wheel already further out is not pulled in.
            const float out = std::max(0.0f, halfWidth - 0.5f * kWheelWidth + 0.04f - std::abs(across));
            drawWheel(r, w.position + right * std::copysign(out, across), w.rotation);
        }
    }
}

void WorldPainter::drawShowroom(render::ShapeSink& r, const core::ShowroomView& showroom, double seconds) {
    const engine::Vec3 at = showroom.stand->transform().position();
    const glm::mat4 disc = glm::rotate(glm::translate(glm::mat4(1.0f), at + engine::Vec3{0.0f, 0.06f, 0.0f}),
                                       glm::half_pi<float>(), engine::Vec3{0.0f, 0.0f, 1.0f});
    r.drawShape(Shape::Cylinder, glm::scale(disc, {0.12f, 7.0f, 7.0f}), palette::kTurntable);
    // One angle for body, wheels and shadow, so that they turn as one; a full turn takes about 21
    // seconds.
    const float turn = static_cast<float>(seconds) * 0.3f;
    if (core::shown(showroom.flag))
        if (const auto* flag = showroom.flag->getComponent<engine::MeshRenderer>()) {
            const engine::Vec3 p = showroom.flag->transform().position();
            r.drawShape(
                Shape::Box,
                part(glm::translate(glm::mat4(1.0f), {p.x, 0.0f, p.z}), {0.0f, 1.4f, 0.0f}, {0.06f, 2.8f, 0.06f}),
                palette::kFlagPole);
            const float wave = 0.1f * static_cast<float>(std::sin(seconds * 3.0));
            // The cloth starts at the pole (z from 0 to 0.9 in this space), so the small yaw
            // swings it about the pole like a hinge.
            const glm::mat4 cloth = yawMatrix({p.x, 0.0f, p.z}, wave);
            r.drawShape(Shape::Box, part(cloth, {0.0f, 2.4f, 0.45f}, {0.04f, 0.7f, 0.9f}), flag->material.colour);
            const auto& chequered = scenes::menu_layout::kFlags[scenes::menu_layout::kChequeredFlag];
            // The flag is recognised by its material's name, so that name has to stay equal to the
            // one in the menu's table.
            if (flag->material.name == chequered.name) {
                // Its black squares, a little proud of the white on both faces.
                constexpr int kRows = 4, kColumns = 5;
                // Cells are 0.18 m wide and 0.175 m high, counted from the cloth's lower edge at
                // 2.05 m. Odd rows start one column later: the rows hold 3, 2, 3 and 2 squares.
                const float cell = 0.9f / kColumns, rowHeight = 0.7f / kRows;
                for (int row = 0; row < kRows; ++row)
                    for (int column = row % 2; column < kColumns; column += 2)
                        r.drawShape(Shape::Box,
                                    part(cloth,
                                         {0.0f, 2.05f + rowHeight * (static_cast<float>(row) + 0.5f),
                                          cell * (static_cast<float>(column) + 0.5f)},
                                         {0.05f, rowHeight, cell}),
                                    palette::kChequerInk);
            }
        }
    // The vehicle on show, turning on the turntable.
    for (const core::ShownVehicle& shown : showroom.vehicles) {
        const int k = shown.index;
        if (!core::shown(shown.object) || k < 0 || k >= static_cast<int>(content_.vehicles.size())) continue;
        const engine::Vec3 standsAt = shown.object->transform().position();
        const content::VehicleStats& stats = content_.vehicles[static_cast<std::size_t>(k)];
        // Raised by the turntable's thickness, so the wheels, whose centres are one radius above
        // this base, rest on its top.
        const glm::mat4 base = yawMatrix(standsAt + engine::Vec3{0.0f, 0.12f, 0.0f}, turn);
        drawVehicleBody(r, part(base, {0.0f, physics::kGroundClearance + 0.5f * stats.size.y, 0.0f}, stats.size),
                        stats.colour, bodyStyleOf(k + 1));
        const glm::quat wheelTurn = glm::angleAxis(turn, engine::kUp);
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                // There is no physics here to place the wheels, so they are derived from the
                // body's size: 1.8 by 4 m puts their centres at 0.85 m to each side and 1.3 m to
                // front and rear.
                const engine::Vec3 local{x * (stats.size.x - 0.1f), physics::kWheelRadius, z * (stats.size.z - 1.4f)};
                drawWheel(r, engine::Vec3(base * glm::vec4(local, 1.0f)), wheelTurn);
            }
        r.drawContactShadow(standsAt, {0.5f * stats.size.x + 0.3f, 0.5f * stats.size.z + 0.3f}, glm::degrees(turn),
                            0.6f);
    }
}

void WorldPainter::drawCelebrations(render::ShapeSink& r, double seconds) {
    // Bursts whose object is gone are forgotten first, so the list does not grow with every win.
    std::erase_if(celebrations_, [](const Celebration& c) { return !c.object; });
    for (const core::ObjectRef& copy : drawn_.celebrations()) {
        if (!core::shown(copy)) continue;
        const engine::GameObject* o = copy.get();
        auto known = std::find_if(celebrations_.begin(), celebrations_.end(),
                                  [&](const Celebration& c) { return c.object.get() == o; });
        // The clock of a burst starts on the first frame its object is shown, not when the object
        // is made. If it is hidden and shown again while it still exists, the old start is kept.
        if (known == celebrations_.end()) known = celebrations_.insert(celebrations_.end(), {o, seconds});
        const float t = static_cast<float>(seconds - known->since);
        const engine::Vec3 origin = o->transform().position();
        static constexpr glm::vec4 kColours[] = {{0.95f, 0.25f, 0.2f, 1.0f},
                                                 {0.2f, 0.6f, 0.95f, 1.0f},
                                                 {0.98f, 0.85f, 0.2f, 1.0f},
                                                 {0.3f, 0.85f, 0.35f, 1.0f},
                                                 {0.9f, 0.4f, 0.9f, 1.0f}};
        // Each piece takes three hash inputs of its own (piece 2 uses 6, 7 and 8), so its path is
        // the same in every frame and none has to be stored.
        for (std::uint32_t i = 0; i < 80; ++i) {
            const float angle = unitHash(i * 3u) * glm::two_pi<float>();
            const float speed = 2.0f + 4.0f * unitHash(i * 3u + 1u);
            const float lift = 5.0f + 5.0f * unitHash(i * 3u + 2u);
            // The burst starts again every 3 seconds. By then all pieces are down: the highest
            // lift, just under 10, is back at its starting height after about 2.04 seconds, and
            // max() holds it there while it goes on sliding outwards.
            const float life = std::fmod(t, 3.0f);
            const engine::Vec3 p =
                origin + engine::Vec3{std::cos(angle) * speed * life, std::max(0.0f, lift * life - 4.9f * life * life),
                                      std::sin(angle) * speed * life};
            // The spin runs on t rather than life, so it does not jump when the burst starts
            // again; adding the angle keeps the pieces from turning in step.
            const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), p), t * 6.0f + angle, {1.0f, 0.3f, 0.2f});
            r.drawShape(Shape::Box, glm::scale(m, {0.18f, 0.02f, 0.12f}), kColours[i % 5]);
        }
    }
}

} // namespace view
