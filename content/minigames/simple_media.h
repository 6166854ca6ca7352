#pragma once
// Small procedural media for the 2D mini-games: flat-coloured sprites (blocks and discs) and
// short synthesised sound effects. Each item is made once per world and kept in Resources
// under its name, so scenes built again on every load share them.
#include <memory>
#include <string>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content::minigames {

// A 1 x 1 world-unit white square (tint it with SpriteRenderer::color, size it with the scale).
std::shared_ptr<eng::Sprite> squareSprite(eng::World& world);
// A 1-unit-wide white disc with a soft edge.
std::shared_ptr<eng::Sprite> discSprite(eng::World& world);

struct ToneSpec {
  float startHz = 440;
  float endHz = 440;  // glides from startHz to endHz
  float seconds = 0.12f;
  float volume = 0.5f;
  bool square = false;  // square wave instead of sine
  bool noise = false;   // noise burst (crashes, game over)
};
// A mono 22050 Hz clip with a short attack and a linear fade-out, registered under `name`.
std::shared_ptr<eng::AudioClip> tone(eng::World& world, const std::string& name, ToneSpec shape);
// A looping background figure: `notes` (Hz, 0 for a rest) of `noteSeconds` each.
std::shared_ptr<eng::AudioClip> melody(eng::World& world, const std::string& name,
                                       std::initializer_list<float> notes, float noteSeconds, float volume);

}  // namespace content::minigames
