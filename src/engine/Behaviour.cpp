/*
 * Turns delayed calls into entries of the runtime's invoker, keyed by this behaviour and the
 * operation's name. Delays count from the current game time.
 */
#include "engine/Behaviour.h"

#include "engine/Runtime.h"

namespace engine {

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    Runtime& rt = runtime();
    // The -1 stands where invokeRepeating passes its interval, marking a call that does not
    // repeat.
    rt.invoker().schedule(*this, operation, rt.time().time, delaySeconds, -1.0);
}

void Behaviour::invokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
    Runtime& rt = runtime();
    rt.invoker().schedule(*this, operation, rt.time().time, delaySeconds, intervalSeconds);
}

void Behaviour::cancelInvoke(std::string_view operation) { runtime().invoker().cancel(*this, operation); }
void Behaviour::cancelInvoke() { runtime().invoker().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view operation) const { return runtime().invoker().pending(*this, operation); }

} // namespace engine
