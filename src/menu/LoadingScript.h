#pragma once
// The loading scene's behaviour: moves on to the menu after five seconds.
#include "engine/Behaviour.h"

#include <string_view>

namespace menu {

class LoadingScript : public engine::BehaviourOf<LoadingScript> {
public:
    static constexpr std::string_view kTypeName = "LoadingScript";
    static void describe(engine::TypeBuilder<LoadingScript>& type);

    void start() override;
    void Loading();
};

} // namespace menu
