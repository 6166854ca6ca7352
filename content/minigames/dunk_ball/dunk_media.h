#pragma once
// The dunk ball game's pictures and sounds, drawn and synthesised by code and registered in
// the world's resources under "dunk/..." names the first time any dunk ball scene needs them.
#include <memory>
#include <string>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content::dunk {

// Looks of a ball: a base colour, a line colour and the pattern drawn over it.
enum class BallPattern { Seams, Curve, Patches, Stripes, Number, Flames, Shine, Dots };

struct BallLook {
  eng::Color base;
  eng::Color line;
  BallPattern pattern;
};

void registerMedia(eng::World& world);

std::shared_ptr<eng::Sprite> sprite(eng::World& world, const std::string& name);
std::shared_ptr<eng::AudioClip> sound(eng::World& world, const std::string& name);
// The picture of one ball (registered on first use as "dunk/ball_<n>").
std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, int number, const BallLook& look);

// Sprites are drawn at this many pixels per world unit.
constexpr float kPixelsPerUnit = 100;

}  // namespace content::dunk
