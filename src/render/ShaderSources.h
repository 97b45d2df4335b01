#pragma once
// The GLSL of every program in this library, as bodies without a #version
// line. They keep to what GLSL 3.30 and GLSL ES 3.00 share: in/out, texture(),
// layout(location) on vertex inputs only, one vec4 output.
#include "render/GlObjects.h"

#include <array>
#include <string>

namespace render {

enum class ShaderId { Scene, Ground, NearGround, Stripes, Shadow, PainterPlain, PainterGlyph, PainterShape, Sky };
inline constexpr std::array kAllShaders{ShaderId::Scene,        ShaderId::Ground,       ShaderId::NearGround,
                                        ShaderId::Stripes,      ShaderId::Shadow,       ShaderId::PainterPlain,
                                        ShaderId::PainterGlyph, ShaderId::PainterShape, ShaderId::Sky};

struct ShaderSource {
    const char* name;
    std::string vertex;
    std::string fragment;
};

ShaderSource shaderSource(ShaderId id);
ShaderProgram makeProgram(ShaderId id, ShaderDialect dialect);

} // namespace render
