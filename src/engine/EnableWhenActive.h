#pragma once
// Enables the behaviours that asked it each time its object becomes active in
// the hierarchy: a behaviour that only waits for an object to show turns
// itself off meanwhile (`enabled = false`) instead of looking every frame.
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sleepers.h"

namespace engine {

class EnableWhenActive : public ComponentOf<EnableWhenActive> {
public:
    // From now on, `sleeper` is enabled whenever `object` becomes active.
    static void add(GameObject& object, Behaviour& sleeper) {
        auto* waker = object.getComponent<EnableWhenActive>();
        if (!waker) waker = &object.addComponent<EnableWhenActive>();
        waker->sleepers_.add(sleeper);
    }

    void onEnable() override { sleepers_.wake(); }

private:
    Sleepers sleepers_;
};

} // namespace engine
