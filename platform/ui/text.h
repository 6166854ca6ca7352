#pragma once
// A text label. The renderer lays the glyphs out (wrapping at the rectangle's width when
// `wrap` is set); the UI keeps the fields.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace eng {

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
  explicit Text(std::string s) : Text() { text = std::move(s); }

  std::string text;
  std::string font;  // empty: the default font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool italic = false;
  bool wrap = true;
  float lineSpacing = 1;
};

}  // namespace eng
