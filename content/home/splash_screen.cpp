/*
 * Builds the opening splash and animates it from one clock. buildSplash lays out the sky, bubbles,
 * slime, title and loading bar and hands the moving parts to SplashMotion. start() notes where the
 * bubbles were placed, then update() advances the time and pose() works out positions, scales and
 * the fill afresh from it, so no error builds up between frames. The noting has to come before the
 * first pose, which overwrites the bubbles' positions.
 */
#include "content/home/splash_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/home/ui_art.h"
#include "content/home/ui_build.h"
#include "platform/ui/ui_factory.h"
#include "services/splash_image.h"

namespace content::home {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::pinned;

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kSkyHeight = 2960;  // the reference screen's height: bubbles rise through it

struct BubbleDef {
  float x, y, size, speed, alpha;  // start (reference units from the lower-left), px/s
};
constexpr std::array<BubbleDef, 7> kBubbles{{{180, 300, 150, 170, 0.55f},
                                             {1180, 900, 110, 210, 0.5f},
                                             {420, 1650, 80, 260, 0.6f},
                                             {980, 2300, 170, 150, 0.45f},
                                             {1300, 150, 70, 280, 0.6f},
                                             {90, 2050, 100, 190, 0.5f},
                                             {720, 2650, 120, 230, 0.5f}}};

// Grows past its size and settles: 0 -> 1 with a small overshoot.
float popOut(float p) {
  // The cubic gives 1 - 2.7 + 1.7 = 0 at p = 0 and 1 at p = 1, with a peak of about 1.10 near p =
  // 0.58. The clamp holds it at 1 from then on.
  p = std::clamp(p, 0.0f, 1.0f);
  const float c = 1.7f, q = p - 1;
  return 1 + (c + 1) * q * q * q + c * q * q;
}

}  // namespace

void SplashMotion::start() {
  bubbleHomes_.clear();
  // A missing bubble still gets an entry, which keeps both lists in step by index.
  for (const eng::Ref& b : m_bubbles)
    bubbleHomes_.push_back(b ? b->transform().rectData().anchoredPosition : Vec2{});
  pose();
}

void SplashMotion::update() {
  time += float(world().time().deltaTime);
  pose();
}

void SplashMotion::pose() {
  // Positive is flat, negative is tall: at 1 the slime is 1.07 wide and 0.93 high over a shadow of
  // 1.1, at -1 it is 0.93 by 1.07, 40 units up, over a shadow of 0.9.
  const float squish = std::sin(kTwoPi * time / kSquishSeconds);
  if (eng::GameObject* slime = m_slime.get()) {
    slime->transform().localScale = {1 + 0.07f * squish, 1 - 0.07f * squish, 1};
    // Stretched tall, it lifts off a little.
    slime->transform().rectData().anchoredPosition.y = 40 * std::max(0.0f, -squish);
  }
  if (eng::GameObject* shadow = m_shadow.get()) shadow->transform().localScale = {1 + 0.1f * squish, 1, 1};
  if (eng::GameObject* title = m_title.get()) {
    const float s = popOut(time / kPopSeconds) * (1 + 0.02f * std::sin(kTwoPi * time / 2.4f));
    title->transform().localScale = {s, s, 1};
  }
  for (size_t i = 0; i < m_bubbles.size() && i < bubbleHomes_.size(); ++i) {
    eng::GameObject* b = m_bubbles[i].get();
    if (!b) continue;
    const BubbleDef& d = kBubbles[i % kBubbles.size()];
    const Vec2 home = bubbleHomes_[i];
    // Up through the sky and round again from below its lower edge.
    const float span = kSkyHeight + 2 * d.size;
    // Adding the size before the wrap and taking it off after makes y run from -size to kSkyHeight
    // + size, so the jump happens out of sight. The first bubble (y 300, size 150, speed 170)
    // wraps at 3260, after about 16.5 seconds.
    const float y = std::fmod(home.y + d.size + d.speed * time, span) - d.size;
    b->transform().rectData().anchoredPosition = {home.x + 30 * std::sin(kTwoPi * time / 3 + float(i)), y};
  }
  // The bar shows elapsed time as a share of kFillSeconds, not the progress of any loading.
  if (eng::Image* fill = m_fill.get()) fill->fillAmount = std::clamp(time / kFillSeconds, 0.0f, 1.0f);
}

GameObject& buildSplash(GameObject& uiRoot, eng::Resources& res) {
  eng::Image& sky = artImage(uiRoot, "Splash", eng::ui::stretched(), res, "ui/splash");
  sky.type = eng::ImageType::Simple;  // takes every tap while it covers the home screen
  GameObject& splash = sky.gameObject();
  auto& motion = splash.addComponent<SplashMotion>();

  for (size_t i = 0; i < kBubbles.size(); ++i) {
    const BubbleDef& d = kBubbles[i];
    RectData r = pinned({0, 0}, {d.size, d.size}, {d.x, d.y});
    // Makes x and y the bubble's centre, not its lower-left corner.
    r.pivot = {0.5f, 0.5f};
    eng::Image& b =
        artPicture(splash, "Bubble_" + std::to_string(i + 1), r, res, "ui/dot_white", {1, 1, 1, d.alpha});
    motion.m_bubbles.push_back(b.gameObject().ref());
  }

  // The slime stands on its shadow a little below the middle; both turn about their bases.
  GameObject& stage = eng::ui::makeRect(splash, "Stage", pinned({0.5f, 0.5f}, {1100, 900}, {0, -250}));
  RectData shadowRect = pinned({0.5f, 0}, {820, 120}, {0, -60});  // centred on the base
  eng::Image& shadow =
      artPicture(stage, "Shadow", shadowRect, res, "ui/dot_white", {0.35f, 0.22f, 0.45f, 0.22f});
  // With the aspect kept, the picture would not fill this wide, flat rect.
  shadow.preserveAspect = false;
  motion.m_shadow = shadow.gameObject().ref();
  eng::Image& slime = artPicture(stage, "Slime", pinned({0.5f, 0}, {1000, 750}), res, "ui/splash_slime");
  motion.m_slime = slime.gameObject().ref();

  eng::Text& title =
      boldLabel(splash, "Title", "Slime Toy", pinned({0.5f, 1}, {1300, 300}, {0, -420}), 190, palette::kInk);
  // The title has to pop about its middle. Pinned by its top at -420 and 300 high, its middle lies
  // at -570; changing the pivot alone would lift it by 150.
  title.transform().rectData().pivot = {0.5f, 0.5f};
  title.transform().rectData().anchoredPosition = {0, -570};
  motion.m_title = title.gameObject().ref();
  boldLabel(splash, "Subtitle", "Squish. Stretch. Relax.", pinned({0.5f, 1}, {1200, 120}, {0, -760}), 64,
            palette::kInk);

  GameObject& bar =
      artImage(splash, "Loading", pinned({0.5f, 0}, {720, 70}, {0, 320}), res, "ui/button_grey").gameObject();
  eng::Image& fill = artImage(bar, "Fill", eng::ui::inset(8, 8, 8, 8), res, "ui/button_pink");
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillAmount = 0;
  motion.m_fill = eng::Handle<eng::Image>(&fill);

  splash.addComponent<game::SplashImage>();
  return splash;
}

}  // namespace content::home
