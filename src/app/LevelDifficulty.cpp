/*
 * Measures how hard a level is by having the autopilot play it in a game session of its own. One
 * drive follows the level's path and yields steering, clearance, braking and time; another holds
 * full throttle and shows where, if anywhere, that ends in a crash. Set side by side, the two tell
 * which braking the level really demands. The time of a drive can also be turned into medal times
 * and written into the text of a level file.
 */
#include "app/LevelDifficulty.h"

#include "app/GameSession.h"
#include "content/GameContent.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "engine/Renderer.h"
#include "gameplay/Autopilot.h"
#include "levels/Footprint.h"
#include "levels/LevelFile.h"
#include "rewards/GamePlayRewardManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

constexpr double kTimeLimit = 120.0; // s of game time, as a scenario's `drive autopilot` allows

// The gap between two boxes on the ground (0 when they overlap): for two
// convex outlines apart, the least distance from a corner of one to the other.
float gap(const levels::Footprint& a, const levels::Footprint& b) {
    // Asked first because corner distances cannot show an overlap: two boxes laid as a cross
    // overlap with no corner of either inside the other.
    if (a.overlaps(b)) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    // Both boxes take a turn at giving the corners. When a small box faces the middle of a long
    // one's side, the long one's corners are far off and only the small one's give the true gap.
    for (const levels::Footprint* p : {&a, &b}) {
        const levels::Footprint& other = p == &a ? b : a;
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                best = std::min(best, other.distance(p->centre() + p->right() * (x * p->half().x) +
                                                     p->forward() * (z * p->half().y)));
    }
    return best;
}

levels::Footprint footprintOf(const vehicle::VehicleController& car) {
    const engine::Transform& t = car.gameObject().transform();
    const engine::Vec3 p = t.position(), f = t.forward();
    // Half width and half length, used when no child has a mesh: a car of 1.8 by 4.4. Otherwise
    // the child's scale is taken as the full size and halved; with several such children the last
    // one counts.
    engine::Vec2 half{0.9f, 2.2f};
    for (const engine::GameObject* child : car.gameObject().children())
        if (child->getComponent<engine::MeshRenderer>())
            half = 0.5f * engine::Vec2(child->transform().lossyScale().x, child->transform().lossyScale().z);
    // With x before z, the heading is 0 degrees along +z and 90 along +x.
    return levels::Footprint({p.x, p.z}, half, glm::degrees(std::atan2(f.x, f.z)));
}

// Level `level` started with vehicle `vehicle` and its gift taken away (the
// road is measured, not the gift's offer, which holds the car while it is
// open), driven by an autopilot in `mode` frame by frame.
class LevelDrive {
public:
    // With no data folder the store lives in memory, so the unlocked car and the other values set
    // here never reach a player's progress. They are set before start(), which goes straight to
    // the gameplay scene. The level file is read a second time for the autopilot's own use; level
    // 7 is level07.json. Without VehicleControls in the scene no autopilot is made, and ready()
    // stays false.
    LevelDrive(const std::filesystem::path& assets, int level, int vehicle, gameplay::Autopilot::Mode mode)
        : session_(SessionOptions{assets, std::nullopt}),
          data_(levels::readLevelFile(assets / "levels" / fmt::format("level{:02}.json", level),
                                      content::largestOf(content::readVehicles(assets / "vehicles.json")))) {
        engine::Runtime& rt = session_.runtime();
        rt.store().writeInt(fmt::format("car{}", vehicle), 1);
        rt.store().writeInt("startpanel", 1);
        core::crossScene(rt).CurrentLevel = level;
        session_.start(core::kGamePlay);
        rt.frame();
        for (engine::GameObject* gift : rt.findAllNamed(fmt::format("giftLevel{}", level))) rt.destroy(*gift);
        controls_ = rt.findObjectOfType<vehicle::VehicleControls>();
        if (controls_) autopilot_.emplace(rt, data_, *controls_, mode);
    }

    const levels::LevelData& data() const { return data_; }
    // Must be true before step(), autopilot() or controls() is called, as those dereference
    // without checking.
    bool ready() const { return autopilot_.has_value(); }
    const gameplay::Autopilot& autopilot() const { return *autopilot_; }
    const vehicle::VehicleControls& controls() const { return *controls_; }
    double seconds() { return session_.runtime().time().time; }

    // One frame; false once the drive is over (finished, a barrier touched, the time up).
    bool step() {
        // The end is tested before driving, so the frame in which a barrier is touched still
        // returns true, and the caller's loop body runs once more with touchedBarrier() already
        // set.
        engine::Runtime& rt = session_.runtime();
        if (rt.time().time >= kTimeLimit || autopilot_->finished() || autopilot_->touchedBarrier()) return false;
        autopilot_->drive();
        rt.frame();
        return true;
    }
    // Looked up afresh on each call and may be null, so callers test it.
    const vehicle::VehicleController* car() {
        return session_.runtime().findObjectOfType<vehicle::VehicleController>();
    }

private:
    // The session comes first and the autopilot last, because members are destroyed in reverse:
    // the autopilot goes before the level data, runtime and controls it was built on.
    GameSession session_;
    levels::LevelData data_;
    vehicle::VehicleControls* controls_ = nullptr;
    std::optional<gameplay::Autopilot> autopilot_;
};

} // namespace

// A drive that is not ready returns with only level and title filled in, so finished keeps its
// default.
LevelDifficulty measureLevel(const std::filesystem::path& assets, int level, int vehicle) {
    LevelDrive drive(assets, level, vehicle, gameplay::Autopilot::Mode::FollowPath);
    LevelDifficulty m;
    m.level = level;
    m.title = drive.data().title;
    if (!drive.ready()) return m;
    std::vector<levels::Footprint> barriers;
    for (const levels::BoxPlacement& b : drive.data().barriers) barriers.push_back(levels::Footprint::of(b));
    double steerSum = 0.0;
    long frames = 0;
    bool braking = false;
    while (drive.step()) {
        const auto* car = drive.car();
        if (!car) continue;
        const levels::Footprint body = footprintOf(*car);
        for (const levels::Footprint& b : barriers) m.clearance = std::min(m.clearance, gap(body, b));
        // The size without the sign, so that left and right bends add up in the mean instead of
        // cancelling out.
        const float steer = std::abs(car->steer());
        m.peakSteer = std::max(m.peakSteer, steer);
        steerSum += steer;
        ++frames;
        // Only the change from off to on is recorded: a brake of 0, 1, 1, 0, 1 over five frames
        // makes two presses, each with the place and speed at which it began.
        const bool brakes = drive.controls().brake > 0.0f;
        if (brakes && !braking) m.brakes.push_back({drive.autopilot().along().value_or(0.0f), car->speed()});
        braking = brakes;
    }
    m.finished = drive.autopilot().finished();
    m.seconds = drive.seconds();
    m.meanSteer = frames ? static_cast<float>(steerSum / static_cast<double>(frames)) : 0.0f;
    // Clearance is floored at 0.2, so a touch adds 12.5 rather than dividing by zero. A mean steer
    // of 0.2, a peak of 0.8, a clearance of 0.5 and 60 s score 2 + 1.6 + 5 + 2 = 10.6.
    m.score = 10.0f * m.meanSteer + 2.0f * m.peakSteer + 2.5f / std::max(m.clearance, 0.2f) +
              static_cast<float>(m.seconds) / 30.0f;
    return m;
}

FullThrottleRun driveFullThrottle(const std::filesystem::path& assets, int level, int vehicle) {
    LevelDrive drive(assets, level, vehicle, gameplay::Autopilot::Mode::FullThrottle);
    FullThrottleRun run;
    if (!drive.ready()) return run;
    // The crash holds the car where it hit: its speed is the frame's before.
    while (drive.step())
        if (const auto* car = drive.car(); car && !drive.autopilot().touchedBarrier()) run.speed = car->speed();
    // A crash outranks a finish, so the two are never both true. A drive that ran out of time has
    // neither.
    run.crashed = drive.autopilot().touchedBarrier();
    run.finished = !run.crashed && drive.autopilot().finished();
    run.along = drive.autopilot().along().value_or(0.0f);
    return run;
}

std::optional<BrakePress> brakeBeforeCrash(const LevelDifficulty& autopilot, const FullThrottleRun& fullThrottle,
                                           float runUp) {
    // The comparison means something only if careful driving gets through and full throttle does
    // not.
    if (!autopilot.finished || !fullThrottle.crashed) return std::nullopt;
    std::optional<BrakePress> fastest;
    // Looks at the stretch of runUp before the crash, both ends included. With the crash at 140
    // and a runUp of 40, a press at 90 is too early; of presses at 110 with speed 12 and 130 with
    // speed 15, the second is returned. Equal speeds keep the earlier entry, and no press in the
    // stretch gives none.
    for (const BrakePress& b : autopilot.brakes)
        if (b.along <= fullThrottle.along && b.along >= fullThrottle.along - runUp &&
            (!fastest || b.speed > fastest->speed))
            fastest = b;
    return fastest;
}

levels::ParTimes parTimesFor(double autopilotSeconds) {
    // Rounded to the one decimal that withMedals prints. A drive of 50 s gives 46.0, 52.5 and
    // 65.0, so the first asks for a better time than the autopilot's.
    auto tenths = [&](double share) { return static_cast<float>(std::round(autopilotSeconds * share * 10.0) / 10.0); };
    return {tenths(0.92), tenths(1.05), tenths(1.3)};
}

// Edits the text instead of parsing and rewriting it, so the other lines stay exactly as they
// were. It relies on keys standing at the start of a line behind two spaces.
std::string withMedals(const std::string& text, const levels::ParTimes& par) {
    const std::string line =
        fmt::format("  \"medals\": {{\"gold\": {:.1f}, \"silver\": {:.1f}, \"bronze\": {:.1f}}},\n", par.gold,
                    par.silver, par.bronze);
    std::string out = text;
    if (const auto at = out.find("\n  \"medals\":"); at != std::string::npos) {
        const auto end = out.find('\n', at + 1);
        // Erases from behind the newline before the old line through the line's own newline,
        // leaving no blank line; an old line that ends the text goes up to the end. Running this
        // twice therefore still leaves one medals line.
        out.erase(at + 1, end == std::string::npos ? std::string::npos : end - at);
    }
    // The title line is preferred and the level line is the fallback. Either must end in a newline
    // to count, since the medals go right behind it.
    for (const char* after : {"\n  \"title\":", "\n  \"level\":"})
        if (const auto at = out.find(after); at != std::string::npos) {
            const auto end = out.find('\n', at + 1);
            if (end != std::string::npos) return out.insert(end + 1, line);
        }
    throw std::invalid_argument("no \"title\" or \"level\" line of its own to put the medals under");
}

} // namespace app
