#pragma once
// The controller of the scene "Menu".
#include "engine/Behaviour.h"

#include <cstdint>
#include <string_view>

namespace menu {

class MainMenu : public engine::BehaviourOf<MainMenu> {
public:
    static constexpr std::string_view kTypeName = "MainMenu";

    // The level being played or about to be played, 1 to 30; 0 until the first choice.
    static std::int32_t CurrentLevel;
    // The vehicle on show in the vehicle panel, 0 to 4.
    static std::int32_t CarIndex;
    static engine::Ref<MainMenu> instance;

    void awake() override;
};

} // namespace menu
