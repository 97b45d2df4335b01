/*
 * Sets the overrides in the order they were given, so a repeated field keeps its last value;
 * unknown fields are skipped.
 */
#include "engine/ConfigOverrides.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace engine {

void ConfigOverrides::apply(Component& component) const {
    const TypeInfo* type = component.type();
    if (!type) return;
    auto it = byType_.find(type->name);
    if (it == byType_.end()) return;
    for (const auto& [fieldName, value] : it->second)
        if (const Field* field = type->field(fieldName)) field->set(component, value);
}

} // namespace engine
