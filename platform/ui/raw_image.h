#pragma once
// A texture in a UI rectangle, shown through a UV window (photos, camera snapshots).
#include <memory>

#include "platform/render/media.h"
#include "platform/ui/graphic.h"

namespace eng {

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace eng
