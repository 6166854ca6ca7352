#pragma once
// The colour match game's painted pictures (content/minigames/arcade/arcade_art.h).
#include <array>
#include <memory>
#include <string>

#include "content/minigames/arcade/arcade_art.h"

namespace content::minigames::color_match {

// The block's body, `size` world units square.
std::shared_ptr<eng::Sprite> blockSprite(eng::World& world, float size);
// One coloured edge of the block, lying flat (turn it for the sides).
std::shared_ptr<eng::Sprite> edgeSprite(eng::World& world, const std::string& tag, eng::Color color,
                                        float length, float thickness);
// A falling ball of one colour.
std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, const std::string& tag, eng::Color color,
                                        float diameter);
// The start panel's picture: the block with its four edges (top, right, bottom, left).
std::shared_ptr<eng::Sprite> previewSprite(eng::World& world, const eng::Color (&faces)[4]);

}  // namespace content::minigames::color_match
