/*
 * Builds, on first use, the one shared description through which tools read the material's name;
 * writes are always refused, even though a string passes the kind check.
 */
#include "engine/SkinnedMeshRenderer.h"

namespace engine {

const TypeInfo& SkinnedMeshRenderer::typeInfo() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = std::string(kTypeName);
        built.fields["material"] =
            Field{[](const Component& c) { return Value(static_cast<const SkinnedMeshRenderer&>(c).material.name); },
                  [](Component&, const Value&) { return false; }, // chosen by the game, not by configuration
                  [](const Value& v) { return std::holds_alternative<std::string>(v); }};
        return built;
    }();
    return info;
}

} // namespace engine
