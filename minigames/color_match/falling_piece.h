#pragma once
// A falling piece: landing on a block face of its own colour (tag) scores, on any other face
// ends the run. It hides itself after landing, and every piece hides once the run is over.
#include <memory>
#include <vector>

#include "platform/physics2d/physics2d.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game::ColorMatch {

class FallingPiece : public eng::Behaviour<FallingPiece>, public eng::CollisionListener2D {
 public:
  std::vector<std::shared_ptr<eng::AudioClip>> hitSounds;
  std::vector<std::shared_ptr<eng::AudioClip>> gameOverSounds;

  void onCollisionEnter2D(eng::Collision2D& collision) override;
  void fixedUpdate() override;
};

}  // namespace game::ColorMatch
