#pragma once
// A skinned mesh's renderer: a mesh renderer (so whatever draws those draws it
// too) whose material the game swaps at run time. Described, so that tools can
// read which material it shows.
#include "engine/Renderer.h"
#include "engine/TypeInfo.h"

#include <string_view>

namespace engine {

class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, MeshRenderer> {
public:
    static constexpr std::string_view kTypeName = "SkinnedMeshRenderer";
    // The read-only field "material" is the material's name.
    static const TypeInfo& typeInfo();
    const TypeInfo* type() const override { return &typeInfo(); }
};

} // namespace engine
