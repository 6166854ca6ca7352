#include "services/ads_seam.h"

namespace game {

AdsShowInterHook& adsShowInterHook() {
  static AdsShowInterHook hook;
  return hook;
}

void adsShowInter(eng::World& world, std::function<void()> continuation) {
  if (AdsShowInterHook& hook = adsShowInterHook()) {
    hook(world, std::move(continuation));
    return;
  }
  if (continuation) continuation();
}

}  // namespace game
