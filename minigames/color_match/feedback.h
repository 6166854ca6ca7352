#pragma once
// What the player sees and hears around the colour match rules; none of it changes a run.
//
//   PieceFeedback      on a piece, before FallingPiece (which hides the piece as it lands):
//                      sparkles of the piece's colour and a pop of the block on a catch,
//                      shards and a shake of the block on a miss
//   CountdownFeedback  on the countdown label: a tick for each second and a chime for "GO!"
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::ColorMatch {

class PieceFeedback : public eng::Behaviour<PieceFeedback>, public eng::CollisionListener2D {
 public:
  eng::Color color = eng::Color::white();
  std::string catchBurst = "CatchBurst";  // scene objects with a particle system, found by name
  std::string missBurst = "MissBurst";
  std::string blockModel = "Block/Body";  // the block's drawn body

  void onCollisionEnter2D(eng::Collision2D& collision) override;
};

class CountdownFeedback : public eng::Behaviour<CountdownFeedback> {
 public:
  eng::Handle<eng::AudioSource> source;
  std::shared_ptr<eng::AudioClip> tickClip, goClip;

  void lateUpdate() override;

 private:
  std::string last_;
};

}  // namespace game::ColorMatch
