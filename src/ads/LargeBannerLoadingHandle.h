#pragma once
// Takes down the medium-rectangle banner with its backdrop and loading cover.
// No game code calls it: the scene binds it to a control (or an animation
// event) of the object that carries it.
#include "engine/Behaviour.h"

#include <string_view>

namespace ads {

class LargeBannerLoadingHandle : public engine::BehaviourOf<LargeBannerLoadingHandle> {
public:
    static constexpr std::string_view kTypeName = "LargeBannerLoadingHandle";
    static void describe(engine::TypeBuilder<LargeBannerLoadingHandle>& type);

    void HideLoadingBG();
};

} // namespace ads
