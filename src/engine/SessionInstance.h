#pragma once
// A class's `instance`: the one object of that class the rest of a session
// reaches through the class (the ad manager, a scene's reward dispatcher).
// It is kept by the session's runtime, not by the process, so two sessions
// alive in one process each reach their own and never each other's.
//   static const engine::SessionInstance<AdsManager> instance;
//   AdsManager::instance(runtime()) = *this;
//   if (AdsManager* m = AdsManager::instance(runtime()).get()) ...
#include "engine/Ref.h"
#include "engine/Runtime.h"

namespace engine {

template <class T>
class SessionInstance {
public:
    Ref<T>& operator()(Runtime& runtime) const { return runtime.sessionDataOrNew<Held>().ref; }

private:
    struct Held : SessionData {
        Ref<T> ref;
    };
};

} // namespace engine
