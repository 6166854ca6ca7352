#include "services/splash_image.h"

#include "services/ads_controller.h"

namespace game {

void SplashImage::start() {
  if (adsCount(world()) > 0) gameObject().setActive(false);
}

void SplashImage::update() {
  // Counted by frame time, so the splash hides on the first frame at or after 4 s whatever
  // the frame rate.
  if (time < kShowSeconds)
    time += float(world().time().deltaTime);
  else
    gameObject().setActive(false);
}

}  // namespace game
