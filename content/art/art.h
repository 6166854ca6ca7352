#pragma once
// The game's own pictures, painted by code at start-up: no picture file ships with the game.
//
// registerArt puts them in the world's named media BEFORE the catalogs load, so a catalog
// record naming one gets it (a name nobody painted still gets the catalog's stand-in):
//   - slime textures, 256 x 256 and seamless, one look per pattern word in the name (marble,
//     glitter, galaxy, stripes, speckles, clouds, clear, jelly): every texture a slime
//     catalog names, tinted by its hint colour (near white for materials, whose colour shows);
//   - each slime type's picture: a glossy slime blob of its colour and pattern, with a face;
//   - each decoration: its picture for the lists and its seamless texture for the slime
//     (stars, hearts, sprinkles, confetti, bubbles, flowers, dots, moons, fruit, candy,
//     sparkles, butterflies), the recolourable ones (m_Is_White) drawn white;
//   - each slime type's built-in 3D decoration (m_decorationObj): a template with a small
//     glossy piece (cherry, sprinkles, snowflake, star; else a bead) built from the engine's
//     shapes, which the play slimes' 3D holders copy;
//   - the interface: coin, gem, buttons, panels, icons, tabs, badges and particle pictures
//     under the names listed in docs/art.md;
//   - the play screen's set: the table and the wall (seamless textures) and the soft shadow
//     (a sprite), under the names below.
// Painting happens once per process; every world gets its own copies of the pixels.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content {

void registerArt(eng::World& world);

// The interface pictures' names, for tools and tests.
const std::vector<std::string>& interfaceSpriteNames();

namespace art {
inline constexpr const char* kStageTable = "stage/table";
inline constexpr const char* kStageWall = "stage/wall";
inline constexpr const char* kStageShadow = "stage/shadow";
// The game's icon (the desktop file's), square, in the engine's bottom-up rows.
std::shared_ptr<eng::Texture> appIcon(int size);
// A slime texture by pattern word (as in a texture name), tinted.
std::shared_ptr<eng::Texture> slimeTexture(const std::string& name, eng::Color tint);
}  // namespace art

}  // namespace content
