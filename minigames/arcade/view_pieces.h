#pragma once
// What the four mini-games share around their rules: small view behaviours that change nothing
// a run depends on.
//
//   ScorePop    on a label: pops (grows and springs back) each time its text changes
//   TextMirror  on a label: shows another label's text (the best score of a game's corner on
//               its game-over panel), or `fallback` while that one is empty
//   FillView    on a child of a camera: sits `distance` in front of it and scales its picture to
//               cover the whole view, whatever the screen's shape
//   SoundOnShow plays a clip each time `target` comes into view (a lose menu shown by the game)
//   Parallax    on a child of a camera: slides against the camera's travel at a share of it
//               (`follow`: 0 sticks to the camera, 1 stands still in the world), wrapping every
//               `tile` units, so a band of repeated pictures drifts by slower than the world
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"

#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game::arcade {

// Moves `effect` (an object with a particle system) to `at` and bursts `count` particles from
// it, tinted by `tint`. Nothing when the effect is gone.
void burstAt(const eng::Ref& effect, eng::Vec3 at, int count, eng::Color tint = eng::Color::white());

class ScorePop : public eng::Behaviour<ScorePop> {
 public:
  float grow = 1.3f;      // scale at the start of a pop
  float seconds = 0.25f;  // back to its own size in this time

  void start() override;
  void lateUpdate() override;

 private:
  std::string last_;
  eng::Vec3 rest_{1, 1, 1};
};

class TextMirror : public eng::Behaviour<TextMirror> {
 public:
  eng::Handle<eng::Text> source;
  std::string fallback;
  void lateUpdate() override;
};

class FillView : public eng::Behaviour<FillView> {
 public:
  float distance = 20;   // along the camera's view
  float margin = 1.04f;  // a little larger than the view, so no edge shows
  void lateUpdate() override;
};

class SoundOnShow : public eng::Behaviour<SoundOnShow> {
 public:
  eng::Ref target;
  eng::Handle<eng::AudioSource> source;
  std::shared_ptr<eng::AudioClip> clip;

  void start() override;
  void lateUpdate() override;

 private:
  bool shown_ = false;
};

class Parallax : public eng::Behaviour<Parallax> {
 public:
  float follow = 0.3f;
  float tile = 10;  // world units between repeats
  bool vertical = false;
  eng::Vec3 base{};  // local position at camera travel 0

  void lateUpdate() override;
};

}  // namespace game::arcade
