#pragma once
// Resolving the media that catalogs name.
//
// A catalog names its pictures, textures, materials and 3D decoration templates; they are
// looked up in eng::Resources under that name. The art of the game is made by the content
// code and may not be registered yet; then a simple procedural stand-in is made under the
// same name and registered, so every record holds a real object and the next record that
// names it shares it:
//   texture   a 64 x 64 texture in the hinted colour, with a pattern picked from its name
//             ("marble", "glitter", "galaxy", "stripes", "speckles", "clouds"; else flat)
//   sprite    a round sticker of that colour on a transparent square, over its own texture
//   material  a slime material of the given colour over the given texture
//   template  an empty template object of that name, with a log line (the art registers a
//             piece for every name the shipped catalogs use; a registered template is always
//             used first)
#include <memory>
#include <optional>
#include <string>

#include "platform/render/media.h"
#include "platform/resources/resources.h"
#include "platform/scene/handle.h"

namespace content {

std::shared_ptr<eng::Texture> resolveTexture(eng::Resources& res, const std::string& name,
                                             std::optional<eng::Color> hint = std::nullopt);
std::shared_ptr<eng::Sprite> resolveSprite(eng::Resources& res, const std::string& name,
                                           std::optional<eng::Color> hint = std::nullopt);
std::shared_ptr<eng::Material> resolveMaterial(eng::Resources& res, const std::string& name, eng::Color color,
                                               std::shared_ptr<eng::Texture> texture);
eng::Ref resolveTemplate(eng::Resources& res, const std::string& name);

// The stand-in colour for a name without a hint: a pastel picked from the name, the same
// every run.
eng::Color colorForName(const std::string& name);

}  // namespace content
