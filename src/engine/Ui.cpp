/*
 * Resolves a button's operations by name at binding time, so that a press only walks the stored
 * bindings and calls through their pointers.
 */
#include "engine/Ui.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <stdexcept>

namespace engine {

void Button::bind(Behaviour& target, std::string operation, std::optional<int> argument) {
    const TypeInfo* type = target.type();
    const Operation* op = type ? type->operation(operation) : nullptr;
    // With an argument callWithInt must exist, without one call must, so press() can call either
    // untested.
    if (!op || (argument ? !op->callWithInt : !op->call))
        throw std::logic_error("button bound to unknown operation " + operation);
    onClick.push_back({Ref<Behaviour>(target), std::move(operation), op, argument});
}

bool Button::press() {
    if (!interactable || !gameObject().activeInHierarchy()) return false;
    // Copy: a handler may rebind or destroy this button.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& b : bindings) {
        Behaviour* target = b.target.get();
        // A null target is skipped; later bindings still run and the press still returns true.
        if (!target) continue;
        if (b.argument)
            b.resolved->callWithInt(*target, *b.argument);
        else
            b.resolved->call(*target);
    }
    return true;
}

} // namespace engine
