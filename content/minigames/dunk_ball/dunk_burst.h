#pragma once
// A burst of sparks: every time its object is shown, its children fly out from the centre and
// shrink away. The ring bursts are shown once per dunk; the lose burst is a template copy that
// removes itself when done.
#include "platform/scene/scene.h"

namespace content::dunk {

class DunkBurst : public eng::Behaviour<DunkBurst> {
 public:
  float radius = 1.2f;
  float seconds = 0.5f;
  bool destroyWhenDone = false;

  void onEnable() override;
};

}  // namespace content::dunk
