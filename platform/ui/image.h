#pragma once
// A sprite in a UI rectangle: simple, nine-sliced or filled (progress bars, radial timers).
#include <memory>

#include "platform/render/media.h"
#include "platform/ui/graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Cloneable<Image, Graphic> {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1 of the fill shown; the renderer clamps
  int fillOrigin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                         // radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;

  // Sizes the rectangle to the sprite's pixel size (in canvas units), keeping the anchors.
  void setNativeSize();
};

}  // namespace eng
