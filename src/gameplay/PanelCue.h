#pragma once
// An outcome panel greets the player when it is first seen: the first frame
// it is up with nothing over it (neither the ads' cover nor a full-screen ad
// on its way or on screen), it plays its sound once. A panel that came up
// behind an ad so sounds when the ad has gone, not while it covers the game.
// While its panel is down, and once it has sounded, it sleeps (disabled; the
// panel showing enables it again).
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string_view>

namespace gameplay {

class PanelCue : public engine::BehaviourOf<PanelCue> {
public:
    static constexpr std::string_view kTypeName = "PanelCue";

    engine::Ref<engine::GameObject> panel; // set before it starts
    engine::Ref<engine::AudioSource> sound;

    void start() override;
    // After the frame's delayed calls, which raise the panel and the cover.
    void lateUpdate() override;

private:
    bool sounded_ = false;
};

} // namespace gameplay
