#pragma once
// A pointer event as the immediate-mode GUI pass sees it.
#include "engine/Math.h"

namespace engine {

enum class GuiEventType { MouseDown, MouseDrag, MouseUp, Other };

struct GuiEvent {
    GuiEventType type = GuiEventType::Other;
    Vec2 position{0.0f};
};

} // namespace engine
