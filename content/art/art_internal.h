#pragma once
// Shared between the art files.
#include <memory>
#include <string>

#include "content/art/painter.h"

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

// The interface pictures by name.
std::shared_ptr<eng::Texture> interfacePicture(const std::string& name);
// Nine-slice margins (left, bottom, right, top, texture pixels) of a stretchable interface
// picture (buttons, panels, tabs); zeros for the others.
void interfaceBorder(const std::string& name, eng::Sprite& sprite);

}  // namespace content::art
