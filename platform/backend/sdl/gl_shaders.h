#pragma once
// The GLSL programs of the renderer. Every program takes the same vertex layout (see
// GpuVertex in gl_resources.h) and the same uniform names, so a pass sets what it knows and the
// rest stay at their defaults; an unused uniform has location -1, which GL ignores.
#include <string>

#include "platform/backend/sdl/gl_api.h"
#include "platform/render/media.h"

namespace eng::sdl {

// Copy and DepthOnly serve the kept backdrop (backdrop_cache.h): a picture drawn as it is, and
// the scenery's depth without its colour.
enum class Program { Slime, SlimeLight, Lit, Unlit, Sprite, Copy, DepthOnly, Count };

struct ShaderProgram {
  GLuint id = 0;
  // Uniform locations.
  GLint model = -1, viewProj = -1, normalMat = -1;
  GLint mainTex = -1, color = -1, texST = -1;
  GLint cameraPos = -1, cameraForward = -1, ortho = -1;
  GLint lightDir = -1, lightColor = -1, ambientSky = -1, ambientGround = -1;
  GLint gloss = -1, rim = -1, translucency = -1;
};

// Compiles and links one program; on failure returns id 0 and puts the compiler's log in `error`.
ShaderProgram buildProgram(Program which, std::string* error);
void destroyProgram(ShaderProgram& p);

// The program that draws a material of this kind (particles use the sprite program);
// `lightSlime`: slimes take the lighter program (render_quality.h).
Program programFor(ShaderKind kind, bool lightSlime = false);

}  // namespace eng::sdl
