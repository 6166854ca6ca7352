#pragma once
// The splash the game opens on ("UI/Splash", over everything for its first 4 seconds, see
// services/splash_image.h): a pastel sky with bubbles drifting up, the slime bouncing and
// squishing on its shadow, the title in the game's dark ink (it reads against the light sky and
// the white bubbles alike) popping in, and a bar that fills over the 4 seconds.
//
// Layout (children of "Splash", which shows the sky):
//   Bubble_1 .. Bubble_7   white discs rising from the bottom edge to the top, swaying
//   Shadow                 a soft ellipse under the slime, wider when the slime squashes
//   Slime                  the slime picture, squashing and stretching about its base
//   Title, Subtitle        "Slime Toy" and a line under it
//   Loading/Fill           the bar, filled by the share of the 4 seconds gone
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace eng {
class Resources;
}

namespace content::home {

// Moves the splash's pieces by the time since the splash came up (frame time, like the
// splash's own clock, so it runs the same at any frame rate).
class SplashMotion : public eng::Behaviour<SplashMotion> {
 public:
  static constexpr float kSquishSeconds = 1.1f;  // one squash-and-stretch of the slime
  static constexpr float kPopSeconds = 0.6f;     // the title growing in
  static constexpr float kFillSeconds = 4;       // the bar filling

  eng::Ref m_slime, m_shadow, m_title;
  std::vector<eng::Ref> m_bubbles;
  eng::Handle<eng::Image> m_fill;
  float time = 0;

  void start() override;
  void update() override;

 private:
  void pose();
  std::vector<eng::Vec2> bubbleHomes_;  // each bubble's resting position
};

// Builds the splash as the last child of `uiRoot` (over the home screen).
eng::GameObject& buildSplash(eng::GameObject& uiRoot, eng::Resources& res);

}  // namespace content::home
