#pragma once
// The start panel: a blinking tap hint; a tap on the lower half fades the panel out and then
// switches the game's behaviours on.
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::ColorMatch {

class GameStart : public eng::Behaviour<GameStart> {
 public:
  eng::Ref startPanel;
  eng::Handle<eng::Slider> volumeSlider;
  eng::Handle<eng::Text> TapHint;
  std::vector<eng::Handle<eng::Component>> gameScripts;
  bool fadeOutPanel = false;
  bool isGameStarted = false;
  eng::Handle<eng::FadeGroup> panelAlpha, hintAlpha;

  // Puts the stored "Vol" on the slider and the listener (nothing in this game calls it).
  void LoadVolume();

  void update() override;
};

}  // namespace game::ColorMatch
