/*
 * Turns the driver's name and the requested choice into one set of drawing settings. A single
 * light flag, forced by name or found by searching the lowered renderer string, drives the other
 * fields, so they switch together.
 */
#include "platform/backend/sdl/render_quality.h"

#include <algorithm>
#include <cctype>

#include "platform/backend/sdl/gl_api.h"

namespace eng::sdl {

namespace {

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

bool isSoftwareRenderer(const std::string& glRenderer) {
  const std::string r = lower(glRenderer);
  // These words must stay lower case, as they are searched for in a lowered string.
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer",
                           "basic render driver", "gdi generic"})
    if (r.find(word) != std::string::npos) return true;
  return false;
}

RenderQuality chooseQuality(QualityChoice choice, const std::string& glRenderer, int msaaSamples) {
  bool light =
      choice == QualityChoice::Light || (choice == QualityChoice::Auto && isSoftwareRenderer(glRenderer));
  RenderQuality q;
  q.light = light;
  // Light overrides the caller's count; otherwise a negative count becomes 0.
  q.msaaSamples = light ? 0 : std::max(0, msaaSamples);
  q.coarseMeshes = light;
  q.lightSlimeShader = light;
  // In the browser the copy of the kept picture saves nothing (Chromium on software WebGL:
  // 76 ms a frame with it, 72 without).
  q.keepBackdrop = light && !kOneCanvas;
  return q;
}

std::optional<QualityChoice> parseQualityChoice(const std::string& text) {
  const std::string t = lower(text);
  if (t == "auto") return QualityChoice::Auto;
  if (t == "full") return QualityChoice::Full;
  if (t == "light") return QualityChoice::Light;
  return std::nullopt;
}

}  // namespace eng::sdl
