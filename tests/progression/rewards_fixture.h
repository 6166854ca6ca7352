#pragma once
// The home screen with the achievements, the spin wheel and the currency shop plugged in, and
// a scripted ad SDK (videos load only when a test says so).
#include "content/progression_b/progression_b_content.h"
#include "platform/ads/fake_ad_sdk.h"
#include "tests/core/home_fixture.h"
#include "tests/services/ads_fixture.h"

namespace progbtest {

struct ProgWorld : hometest::HomeWorld {
  eng::FakeAdSdk& sdk;

  ProgWorld() : sdk(adstest::installFakeAds(world)) {
    eng::log::setQuiet(true);
    content::progression_b::registerProgressionB(world);
  }
  ~ProgWorld() { eng::log::setQuiet(false); }

  // Finishes the SDK's start-up and loads the placement of `adUnit` (adstest::kX2, kDaily).
  void loadAd(const std::string& adUnit) {
    sdk.completeInitialization();
    frame();
    auto ad = sdk.latest(adUnit);
    ASSERT_TRUE(ad) << "no ad object for " << adUnit;
    ad->fireLoaded();
    frame();
  }
  // The shown ad of `adUnit` pays and closes.
  void watchAd(const std::string& adUnit) {
    auto ad = sdk.latest(adUnit);
    ASSERT_TRUE(ad);
    ad->fireOpening();
    ad->fireUserEarnedReward();
    ad->fireClosed();
    frame();
  }

  int coins() { return data().m_Number_Coin; }
  int gems() { return data().m_Number_Gem; }
  eng::Text& text(const std::string& path) { return *at(path).getComponent<eng::Text>(); }
  eng::Button& button(const std::string& path) { return *at(path).getComponent<eng::Button>(); }
};

}  // namespace progbtest
