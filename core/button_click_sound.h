#pragma once
// The click every UI button makes when pressed, on every screen: one listener for the whole
// world plays the clip once on the sound manager's effect source, and stays quiet while the
// player has the sound off.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace game {

class ButtonClickSound : public eng::ui::ButtonPressListener {
 public:
  explicit ButtonClickSound(std::shared_ptr<eng::AudioClip> clip) : clip_(std::move(clip)) {}
  void buttonPressed(eng::GameObject& button) override;

 private:
  std::shared_ptr<eng::AudioClip> clip_;
};

// Sets the listener on the world with `clip` (no clip: nothing is set).
void installButtonClickSound(eng::World& world, std::shared_ptr<eng::AudioClip> clip);

}  // namespace game
