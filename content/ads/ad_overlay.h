#pragma once
// The local ad provider's full-screen video stand-in, drawn with the engine UI on a canvas
// above every other screen. Each frame it reads the provider's screen state: while an ad is
// playing it shows the "Ad" title, the seconds left and the close button (usable once the
// countdown has finished); otherwise it is hidden. The full-screen backdrop takes every touch,
// so nothing under the video can be pressed while it plays.
//
// Layout (children of the canvas object, by name):
//   Screen               backdrop, shown while an ad plays
//     Title              "Ad"
//     Countdown          whole seconds left
//     CloseButton        calls LocalAdProvider::pressClose(); child "Text" = "Close ✕";
//                        grey until the countdown has finished
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace content {

// Above any screen of the game.
inline constexpr int kAdOverlaySortingOrder = 30000;

class AdOverlay : public eng::Behaviour<AdOverlay> {
 public:
  eng::Ref m_screen;
  eng::Handle<eng::Text> m_countdown;
  eng::Handle<eng::Button> m_closeButton;

  void lateUpdate() override;
  // The close button's handler.
  void Func_Close();
};

// Builds the overlay canvas under `parent` (the persistent ad service object, so it lives as
// long as the service and is shared by every scene).
AdOverlay& buildAdOverlay(eng::GameObject& parent);

}  // namespace content
