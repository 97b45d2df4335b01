#pragma once
// How large a window can usefully be: no larger than the display it is on (a
// window past the screen only costs frame time), nor than the GL driver can
// draw into. The off-screen video driver's display is nominal, so there only
// the GL driver's limit counts.
#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

// `asked`, shrunk to the display of the current video driver (SDL's video must be up).
glm::ivec2 fitToDisplay(glm::ivec2 asked);

// Shrinks the window if its drawable is larger than the current GL context's
// largest viewport and renderbuffer.
void fitToGlDriver(SDL_Window* window);

} // namespace platform
