#pragma once
// The mini-games' pictures, painted with the game's painter (content/art/painter.h) in the home
// screen's palette: soft gradients, rounded glossy shapes with a light rim and a shine.
//
// paintedSprite is the one way they are made: the picture is painted the first time any world
// of the process asks for it (the pixels never change, so worlds share the texture) and each
// world keeps its own sprite under the name in its resources.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/art/painter.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content::minigames {

std::shared_ptr<eng::Sprite> paintedSprite(eng::World& world, const std::string& name, float pixelsPerUnit,
                                           const std::function<art::Canvas()>& paint);

// ---- pictures the four games share ----

// A full-view sky: a vertical gradient from `top` to `bottom`, soft light blobs and a few
// twinkles (1 unit tall at 512 pixels a unit, aspect 1 : 2).
struct BackdropLook {
  eng::Color top, bottom;
  eng::Color glow = eng::Color{1, 1, 1, 0.22f};
  uint32_t seed = 1;
};
std::shared_ptr<eng::Sprite> backdropSprite(eng::World& world, const std::string& name,
                                            const BackdropLook& look);

// A band of rounded hills, 512 x 160 units of 1 / `pixelsPerUnit` (painted at twice that), whose
// left and right edges join, so copies side by side run on without a seam (its bottom is solid
// `color`).
std::shared_ptr<eng::Sprite> hillsSprite(eng::World& world, const std::string& name, eng::Color color,
                                         uint32_t seed, float pixelsPerUnit);

// A band of puffy white clouds with sky between them, 512 x 128 pixels, joining its neighbour
// copies left and right.
std::shared_ptr<eng::Sprite> cloudsSprite(eng::World& world, const std::string& name, uint32_t seed,
                                          float pixelsPerUnit);

// A glossy ball `diameter` world units across: a darker rim, a lit face, a shine.
std::shared_ptr<eng::Sprite> glossyBallSprite(eng::World& world, const std::string& name, eng::Color color,
                                              float diameter);

// A glossy rounded bar, `w` x `h` world units, corner radius `radius` (units).
std::shared_ptr<eng::Sprite> glossyBarSprite(eng::World& world, const std::string& name, eng::Color color,
                                             float w, float h, float radius);

// Particle pictures, white (the particles tint them): a soft dot, a four-point twinkle, a
// rounded shard.
enum class ParticleArt { Dot, Twinkle, Shard };
std::shared_ptr<eng::Sprite> particleSprite(eng::World& world, ParticleArt kind);

// A disc of `color` fading out from its middle to its edge, `size` pixels square: lights,
// shadows, soft particles.
art::Canvas softDisc(int size, eng::Color color);

// A soft round shadow, 1 unit across (squash it with the scale).
std::shared_ptr<eng::Sprite> shadowSprite(eng::World& world);

// The main game's slime face (eyes and a smile) painted onto a picture: `size` pixels square,
// the face centred at `centre` (pixels) and `width` pixels wide.
void paintFace(art::Canvas& canvas, art::Vec2 centre, float width, eng::Color ink);

// Slime eyes and a smile, the main game's face, in `ink`, as a picture `size` pixels square
// (1 unit across): laid over the runner and the colour block.
std::shared_ptr<eng::Sprite> faceSprite(eng::World& world, const std::string& name, eng::Color ink);

}  // namespace content::minigames
