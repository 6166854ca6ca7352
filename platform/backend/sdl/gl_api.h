#pragma once
// The OpenGL the window backend draws with. The desktop gets OpenGL 3.3 core through
// libepoxy; the browser build gets OpenGL ES 3.0 (WebGL 2), which has the same functions the
// renderer calls and a shading language that differs in its first lines only.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::sdl {

// The first lines of every shader: the language version, and on GLES the default precision
// (fragment shaders have none of their own).
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr bool kGles = true;
// The page has one canvas and one context on it: a second window takes the same canvas, and
// closing the first then loses the context, so the window opens once with what it asks for.
inline constexpr bool kOneCanvas = true;
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr bool kGles = false;
inline constexpr bool kOneCanvas = false;
#endif

}  // namespace eng::sdl
