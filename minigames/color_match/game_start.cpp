/*
 * Each frame this pulses the tap hint and watches for the starting tap. The tap latches
 * fadeOutPanel, the fade takes the panel's alpha down to 0, and that zero enables gameScripts
 * once, with isGameStarted as the guard.
 */
#include "minigames/color_match/game_start.h"

#include <algorithm>
#include <cmath>

#include "core/store_access.h"
#include "platform/audio/audio_source.h"

namespace game::ColorMatch {

void GameStart::LoadVolume() {
  float v = float(storeGetReal(world(), "Vol", 1));
  if (volumeSlider) volumeSlider->setValue(v);
  eng::AudioListener::setVolume(world(), v);
}

void GameStart::update() {
  float t = float(world().time().time);
  if (hintAlpha) {
    // The phase runs from 0 to 2 each second: at time 0.75 it is 1.5, which folds back to alpha
    // 0.5.
    float p = std::fmod(2 * t, 2.0f);  // ping-pong between 0 and 1
    hintAlpha->alphaValue = p <= 1 ? p : 2 - p;
  }
  eng::Input& in = world().input();
  if (in.pointerDown() && in.pointerPosition().y < float(world().screen().height / 2)) fadeOutPanel = true;
  // The clamp makes alpha land exactly on 0, which the equality test below depends on.
  if (fadeOutPanel && panelAlpha)
    panelAlpha->alphaValue = std::max(0.0f, panelAlpha->alphaValue - 2 * float(world().time().deltaTime));
  if (panelAlpha && panelAlpha->alphaValue == 0 && !isGameStarted) {
    for (const auto& h : gameScripts)
      if (eng::Component* c = h.get()) c->setEnabled(true);
    if (TapHint) TapHint->gameObject().setActive(false);
    isGameStarted = true;
    if (eng::GameObject* panel = startPanel.get()) panel->setActive(false);
  }
}

}  // namespace game::ColorMatch
