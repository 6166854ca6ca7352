#pragma once
// The home screen's art, drawn by code: rounded panels and buttons with a soft vertical
// gradient and a light rim, and simple flat icons, in a cheerful pastel palette. Every picture
// is drawn once per process (the pixels never change afterwards, so worlds share the textures)
// and registered in each world's eng::Resources under "ui/<name>", so screens built later
// (templates, other modules) can use them: resources.get<eng::Sprite>("ui/icon_coin").
//
// Shapes are rendered from signed distances with one pixel of anti-aliasing, straight into RGBA
// textures (row 0 at the bottom, as every texture of the engine).
#include <memory>
#include <string>

#include "platform/render/media.h"
#include "platform/resources/resources.h"

namespace content::home {

namespace palette {
inline const eng::Color kPink = eng::Color::rgb255(255, 170, 200);
inline const eng::Color kPinkDeep = eng::Color::rgb255(240, 120, 165);
inline const eng::Color kMint = eng::Color::rgb255(160, 230, 200);
inline const eng::Color kMintDeep = eng::Color::rgb255(90, 200, 160);
inline const eng::Color kSky = eng::Color::rgb255(170, 210, 255);
inline const eng::Color kSkyDeep = eng::Color::rgb255(110, 165, 240);
inline const eng::Color kLemon = eng::Color::rgb255(255, 236, 150);
inline const eng::Color kLemonDeep = eng::Color::rgb255(250, 200, 80);
inline const eng::Color kLilac = eng::Color::rgb255(210, 185, 255);
inline const eng::Color kLilacDeep = eng::Color::rgb255(160, 125, 235);
inline const eng::Color kCream = eng::Color::rgb255(255, 248, 240);
inline const eng::Color kInk = eng::Color::rgb255(90, 70, 100);
}  // namespace palette

// "ui/panel" is 256 pixels square with corners of radius 48, and screens draw it stretched: its
// corners round by this fraction of the panel's width and height.
inline constexpr int kPanelPixels = 256;
inline constexpr float kPanelCornerFraction = 48.0f / kPanelPixels;

// A rounded rectangle w x h pixels with corner radius r, filled with a gradient from `top` to
// `bottom` and a thin lighter rim.
std::shared_ptr<eng::Texture> roundedRect(const std::string& name, int w, int h, float r, eng::Color top,
                                          eng::Color bottom);

// Icons, size x size pixels, drawn in `color` on transparency.
enum class Icon { Coin, Gem, Gear, Wheel, Gallery, Brush, Bag, Trophy, Back, Star, Grid, Play, Heart };
std::shared_ptr<eng::Texture> icon(const std::string& name, Icon kind, int size, eng::Color color);

// The splash's pictures: its pastel sky ("ui/splash") and its glossy slime ("ui/splash_slime",
// resting on the lower edge of the picture, so it squashes about its base).
std::shared_ptr<eng::Texture> splashSky(int w, int h);
std::shared_ptr<eng::Texture> splashSlime(int w, int h);

// Makes (once) and registers every sprite of the home screen; returns the named sprite on later
// calls. Names: "ui/panel", "ui/panel_dark", "ui/button_<pink|mint|sky|lemon|lilac>",
// "ui/button_grey" (a switched-off button), "ui/tab", "ui/tab_on", "ui/dot" (a red disc),
// "ui/dot_white" (a white disc, for tints), "ui/icon_<coin|gem|gear|wheel|gallery|brush|bag|trophy|back|
// star|grid|play|heart>", "ui/splash", "ui/splash_slime".
void registerHomeArt(eng::Resources& res);
std::shared_ptr<eng::Sprite> sprite(eng::Resources& res, const std::string& name);

}  // namespace content::home
