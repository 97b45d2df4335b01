#pragma once
// Makes the statics that carry the player's choices between scenes reachable
// by name ("MainMenu.CurrentLevel"), for tools and scripted runs.
namespace engine {
class StaticRegistry;
}

namespace core {
void bindCrossSceneStatics(engine::StaticRegistry& statics);
}
