#pragma once
// Anything whose opacity animations and fade tweens can drive: fade groups, images, texts.
// UI components implement it beside their component base; animation looks it up by cast.
namespace eng {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float a) = 0;
};

}  // namespace eng
