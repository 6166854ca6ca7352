#pragma once
// The two-lane jump game's painted pictures (content/minigames/arcade/arcade_art.h).
#include <memory>

#include "content/minigames/arcade/arcade_art.h"

namespace content::minigames::two_lane {

// The runner: a small glossy slime with a face, `size` units across.
std::shared_ptr<eng::Sprite> runnerSprite(eng::World& world, float size);
// One platform piece, `w` x `h` units: a cream strip with a mint top lane and a pink bottom lane
// whose ends are square, so pieces laid end to end run on as one strip.
std::shared_ptr<eng::Sprite> stripSprite(eng::World& world, float w, float h);
// A spike, `w` x `h` units, pointing up (turn it over for the underside).
std::shared_ptr<eng::Sprite> spikeSprite(eng::World& world, float w, float h);
// The menu's picture: the runner leaping over a spike on its strip.
std::shared_ptr<eng::Sprite> menuPicture(eng::World& world);

}  // namespace content::minigames::two_lane
