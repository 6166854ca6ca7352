#pragma once
// A world with the ad service's surroundings: a scripted SDK whose events come from its own
// thread, the build's identifiers, and the main-thread queue drained once per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_settings.h"
#include "platform/ads/fake_ad_sdk.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/task/main_thread_queue.h"
#include "services/ads_controller.h"

namespace adstest {

inline const std::string kUnlock = "unit/unlock";
inline const std::string kX2 = "unit/x2";
inline const std::string kDaily = "unit/daily";

inline eng::AdSettings testAdSettings() {
  eng::AdSettings s;
  s.android = {"app/android", kUnlock, kX2, kDaily};
  s.ios = {"app/ios", "ios/unlock", "ios/x2", "ios/daily"};
  s.testDevices = {"DEVICE-1", "DEVICE-2"};
  return s;
}

// Installs the SDK, settings and queue into `world`; returns the SDK (owned by the world).
inline eng::FakeAdSdk& installFakeAds(eng::World& world) {
  auto sdk = std::make_unique<eng::FakeAdSdk>();
  eng::FakeAdSdk& r = *sdk;
  world.services().set<eng::AdSdk>(std::move(sdk));
  world.services().set<eng::AdSettings>(std::make_unique<eng::AdSettings>(testAdSettings()));
  world.addSystem<eng::MainThreadQueueSystem>(std::make_shared<eng::MainThreadQueue>());
  return r;
}

// The handler lines of the ad service, in the order they were written.
inline std::vector<std::string> adLines(const eng::log::Capture& capture) {
  std::vector<std::string> out;
  for (const std::string& l : capture.lines())
    if (l.rfind("Handle", 0) == 0) out.push_back(l);
  return out;
}

}  // namespace adstest
