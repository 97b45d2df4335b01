#pragma once
// The values that carry the player's choices from one scene into the next.
// They keep the names of the classes that own them in the game's design
// ("MainMenu.CurrentLevel", "GameManager.isNext", ...) and live as long as the
// run, never stored; but they belong to one session, not to the process, so
// two sessions in one process (tests, random play) never share them.
#include "engine/SessionData.h"

#include <cstdint>

namespace engine {
class Runtime;
class SessionValues;
} // namespace engine

namespace core {

struct CrossSceneState : engine::SessionData {
    // MainMenu
    std::int32_t CurrentLevel = 0; // the level being played or about to be, 1..30; 0 until chosen
    std::int32_t CarIndex = 0;     // the vehicle on show, 0..4
    // GameManager
    std::int32_t flevelno = 0; // the level the gameplay scene prepared
    bool isNext = false;       // the level list was asked for: the menu opens on it
    bool carrier_Bool = false; // the gameplay scene may place the selected vehicle
    // roundCam
    bool isDrag = false;         // the menu view is being dragged
    bool isMousePressed = false; // a press is down; nothing reads it

    // Reachable by name ("MainMenu.CurrentLevel"), for tools and scripted runs.
    void bindTo(engine::SessionValues& values);
};

// The session's state. A session adds it to its runtime when it is made; a
// bare runtime (a unit test's) gets one on first use.
CrossSceneState& crossScene(engine::Runtime& runtime);

} // namespace core
