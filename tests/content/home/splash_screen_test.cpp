// The splash as the game opens on it: its pieces move while it is up, and its title and
// subtitle read against the sky behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/home/splash_screen.h"
#include "tests/support/game_world.h"

namespace {

using content::home::SplashMotion;

// WCAG relative luminance and contrast ratio of two colours.
float luminance(eng::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(eng::Color a, eng::Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(SplashScreenTest, ItsPiecesMoveWhileItIsUp) {
  test_support::GameWorld w;
  w.startMain();
  const std::string splash = "UI/Splash";
  eng::Transform& slime = w.at(splash + "/Stage/Slime").transform();
  eng::RectData& bubble = *w.at(splash + "/Bubble_1").transform().rect;
  eng::Image& fill = w.get<eng::Image>(splash + "/Loading/Fill");
  // A quarter of a squish in, then three quarters: squashed wide, then stretched tall.
  w.seconds(SplashMotion::kSquishSeconds / 4);
  const float wide = slime.localScale.x, bubbleY = bubble.anchoredPosition.y, filled = fill.fillAmount;
  EXPECT_GT(wide, 1.03f);
  EXPECT_LT(slime.localScale.y, 0.97f);
  w.seconds(SplashMotion::kSquishSeconds / 2);
  EXPECT_LT(slime.localScale.x, 0.97f);
  EXPECT_GT(slime.localScale.y, 1.03f);
  EXPECT_GT(bubble.anchoredPosition.y, bubbleY + 50) << "the bubbles rise";
  EXPECT_GT(fill.fillAmount, filled) << "the bar fills";
  EXPECT_NEAR(w.at(splash + "/Title").transform().localScale.x, 1, 0.03) << "the title has popped in";
  w.seconds(4 - 0.75 * SplashMotion::kSquishSeconds - 2.0 / 60);
  EXPECT_TRUE(w.active(splash));
  EXPECT_GT(fill.fillAmount, 0.97f) << "full as the splash goes";
}

TEST(SplashScreenTest, TheTitleReadsAgainstTheSkyAndTheBubbles) {
  test_support::GameWorld w;
  w.startMain();
  eng::GameObject& splash = w.at("UI/Splash");
  const eng::Rect sky = eng::ui::screenRect(splash).value();
  const eng::Texture& picture = *splash.getComponent<eng::Image>()->sprite->texture;
  const eng::Color bubble = w.get<eng::Image>("UI/Splash/Bubble_1").color;
  for (const char* name : {"Title", "Subtitle"}) {
    SCOPED_TRACE(name);
    eng::Text& text = w.get<eng::Text>(std::string("UI/Splash/") + name);
    const eng::Rect r = eng::ui::screenRect(text.gameObject()).value();
    // Every pixel of the sky picture behind the text's rectangle.
    float worst = 1e9f;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const eng::Vec2 at{sky.x + (x + 0.5f) / picture.width * sky.w,
                           sky.y + (y + 0.5f) / picture.height * sky.h};
        if (r.contains(at)) worst = std::min(worst, contrast(text.color, picture.pixel(x, y)));
      }
    EXPECT_GE(worst, 4.5f) << "against the sky";
    EXPECT_GE(contrast(text.color, bubble), 4.5f) << "against a bubble drifting behind it";
  }
}

}  // namespace
