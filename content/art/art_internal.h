#pragma once
// Shared between the art files.
#include <memory>
#include <string>
#include <vector>

#include "content/art/painter.h"
#include "platform/resources/resources.h"

namespace content::art {

enum class SlimePattern { Plain, Marble, Glitter, Galaxy, Stripes, Speckles, Clouds, Clear, Jelly };

SlimePattern patternOf(const std::string& name);
Canvas paintPattern(SlimePattern pattern);
const Canvas& patternCanvas(SlimePattern pattern);  // painted once per process
std::shared_ptr<eng::Texture> slimePicture(const std::string& name, SlimePattern pattern, Color color,
                                           int size);

// Decorations: the motif a decoration's name asks for.
std::shared_ptr<eng::Texture> decorationPicture(const std::string& name, const std::string& motif,
                                                Color color, bool white, int size);
std::shared_ptr<eng::Texture> decorationTexture(const std::string& name, const std::string& motif,
                                                Color color, bool white);

// A slime type's built-in 3D decoration, registered as a template of that name (a mesh and a
// material; the look from the words in the name, else a bead of `color`).
void registerPiece(eng::Resources& res, const std::string& name, Color color);

// The play screen's set (art.h's kStage* names): painted by name.
const std::vector<std::string>& stageTextureNames();
std::shared_ptr<eng::Texture> stagePicture(const std::string& name);

// The interface pictures by name.
std::shared_ptr<eng::Texture> interfacePicture(const std::string& name);
// Nine-slice margins (left, bottom, right, top, texture pixels) of a stretchable interface
// picture (buttons, panels, tabs); zeros for the others.
void interfaceBorder(const std::string& name, eng::Sprite& sprite);

}  // namespace content::art
