#pragma once
// How much the window draws, chosen once from the OpenGL driver it got. This is the one place
// that decides it; the window takes the multisampling, the renderer the rest.
//
//   Full   a real graphics card: 4x multisampling, every triangle of every mesh, the slime's
//          whole per-pixel look.
//   Light  a renderer that draws on the processor (Mesa's llvmpipe and its kind): no
//          multisampling (it doubles such a frame), meshes that carry coarser triangles over
//          the same vertices (Mesh::coarse; the slimes) drawn with those, and the slime's
//          lighter program, which works its soft diffuse, inner glow and rim per vertex and
//          keeps the sharp wet highlights per pixel, so the slime stays glossy; still scenery
//          behind the slime (MeshRenderer::backdrop) is drawn once into a picture that each
//          frame copies, with the scenery's depth drawn alone.
// Auto picks Light when GL_RENDERER names a software renderer, else Full; a player or a test
// may ask for either by name (SLIMETOY_GRAPHICS=full|light|auto for the game).
#include <optional>
#include <string>

namespace eng::sdl {

enum class QualityChoice { Auto, Full, Light };

struct RenderQuality {
  bool light = false;
  int msaaSamples = 4;
  bool coarseMeshes = false;      // draw Mesh::coarse triangles where a mesh has them
  bool lightSlimeShader = false;  // the slime's lighter program
  bool keepBackdrop = false;      // still scenery (MeshRenderer::backdrop) drawn once and reused
  const char* name() const { return light ? "light" : "full"; }
};

// Mesa's llvmpipe and softpipe, swrast, SwiftShader, Apple's and Microsoft's software
// renderers (case does not matter).
bool isSoftwareRenderer(const std::string& glRenderer);

// `msaaSamples`: what the window asked for (Full keeps it).
RenderQuality chooseQuality(QualityChoice choice, const std::string& glRenderer, int msaaSamples);

// "auto", "full" or "light"; empty for anything else.
std::optional<QualityChoice> parseQualityChoice(const std::string& text);

}  // namespace eng::sdl
