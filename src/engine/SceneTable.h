#pragma once
// The game's scenes: build index, name and the function that builds it.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct SceneDef {
    int buildIndex = 0;
    std::string name;
    std::function<void(Runtime&)> build;
};

using SceneTable = std::vector<SceneDef>;

} // namespace engine
