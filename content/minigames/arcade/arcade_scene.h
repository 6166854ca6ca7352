#pragma once
// The parts of a mini-game's world the four games share: a sky behind everything that fills
// the camera's view, bands of scenery drifting by at a share of the camera's travel (depth),
// and particle bursts for scores and losses.
#include <memory>
#include <string>
#include <vector>

#include "content/minigames/arcade/arcade_art.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"

namespace content::minigames {

// A child "Sky" of `camera` showing `sky`, `distance` in front of it, scaled to cover the view.
eng::GameObject& skyBehind(eng::World& world, eng::GameObject& camera, std::shared_ptr<eng::Sprite> sky,
                           float distance, int sortingOrder = -100);

// A child `name` of `camera` holding three copies of `picture` (scaled by `scale`) in a row
// (stacked when `vertical`), sliding against the camera's travel so it drifts by at `follow`
// of the world's speed. `base` is its place in the camera's space.
struct BandLook {
  std::string name{};
  std::shared_ptr<eng::Sprite> picture{};
  float scale = 1;
  eng::Vec3 base{};
  float follow = 0.3f;
  bool vertical = false;
  int sortingOrder = -90;
  eng::Color tint = eng::Color::white();
};
eng::GameObject& parallaxBand(eng::World& world, eng::GameObject& camera, const BandLook& look);

// A burst of particles on `object`: world-space, emitting nothing by itself; with `count` > 0 it
// bursts that many once when it first runs (for effects copied in where something happened),
// otherwise the game's feedback calls emit(n) where it wants one.
struct BurstLook {
  ParticleArt art = ParticleArt::Twinkle;
  std::vector<eng::Color> colors{};
  eng::MinMax speed{2, 5};
  eng::MinMax size{0.12f, 0.28f};
  eng::MinMax lifetime{0.35f, 0.75f};
  float gravity = 0.5f;
  float spin = 180;
  int count = 0;
  int sortingOrder = 30;
};
eng::ParticleSystem& addBurst(eng::World& world, eng::GameObject& object, const BurstLook& look);

}  // namespace content::minigames
