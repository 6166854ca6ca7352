#pragma once
// The dunk ball game's pictures, painted with the game's painter (arcade_art.h) and kept in the
// world's resources under "dunk/..." names, and its sounds (the arcade sounds).
//
//   "dunk/sky"          the court's sky          "dunk/bokeh"       soft lights drifting behind
//   "dunk/rim"          the ring's front half    "dunk/rim_back"    its back half, behind the ball
//   "dunk/net"          the net                  "dunk/glow"        the light around the ball
//   "dunk/flame1/2"     the combo flames         "dunk/bumper"      a round bumper
// Bars, walls and lids: barSprite (one picture per size and colour). Balls: ballSprite.
#include <memory>
#include <string>

#include "content/minigames/arcade/arcade_art.h"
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

std::shared_ptr<eng::Sprite> sprite(eng::World& world, const std::string& name);
// A clip of the arcade sounds by its name ("Arcade_Bounce", ...).
std::shared_ptr<eng::AudioClip> sound(eng::World& world, const std::string& name);
// The picture of one ball (registered on first use as "dunk/ball_<n>"), 0.7 units across.
std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, int number, const BallLook& look);
// A glossy bar of `w` x `h` units in `color`.
std::shared_ptr<eng::Sprite> barSprite(eng::World& world, float w, float h, eng::Color color);

}  // namespace content::dunk
