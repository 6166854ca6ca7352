#pragma once
// On the ball manager, beside BallManager: the sound and the puff of a kick, heard and seen for
// every kick the manager gives (the space key and the primary pointer, each in the frame it
// goes down), while the ball is in play. A run does not depend on it.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class KickFeedback : public eng::Behaviour<KickFeedback> {
 public:
  eng::Handle<eng::AudioSource> source;
  std::shared_ptr<eng::AudioClip> clip;
  eng::Ref puff;  // a scene object with a particle system, moved under the ball

  void update() override;
};

}  // namespace game::DunkBall
