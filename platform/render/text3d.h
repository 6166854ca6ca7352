#pragma once
// A text drawn in the 3D scene (a badge amount over a topping, a floating label): the string,
// its colour and its height in world units. It sits at its object's transform, centred; the
// renderer lays the glyphs out. Scripts and the tree printer read its text through the
// inspector once installText3DInspector has run.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/scene.h"

namespace eng {

class Text3D : public Cloneable<Text3D> {
 public:
  Text3D() = default;
  explicit Text3D(std::string s) : text(std::move(s)) {}

  std::string text;
  Color color = Color::white();
  float size = 0.25f;  // glyph height in world units
  int sortingOrder = 0;
};

// Adds the inspector's text answer for objects with a Text3D. A second call does nothing.
void installText3DInspector(World& world);

}  // namespace eng
