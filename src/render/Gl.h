#pragma once
// The one place the OpenGL headers come in. GLVND's libOpenGL exports every
// core entry point up to 4.6, so declaring the prototypes is enough: no loader.
// Everything in this library stays within OpenGL 3.3 core and OpenGL ES 3.0.
// The web build draws through WebGL 2, which is OpenGL ES 3.0.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
