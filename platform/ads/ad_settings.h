#pragma once
// The ad identifiers of the build and the local provider's tuning, read from assets/ads.json:
//
//   {
//     "android": {"app_id": "...", "reward_unlock": "...", "reward_x2": "...", "reward_daily": "..."},
//     "ios":     {"app_id": "...", "reward_unlock": "...", "reward_x2": "...", "reward_daily": "..."},
//     "test_devices": ["...", "..."],
//     "local_provider": {"mode": "fill", "fill_delay_seconds": 0.5, "video_seconds": 5,
//                        "close_early_after_seconds": 1.5, "auto_close_after_seconds": 1,
//                        "reward_type": "Reward", "reward_amount": 1}
//   }
//
// A missing or mistyped entry keeps its default (empty identifiers, the LocalAdSettings
// defaults) with a log line naming it; a file that is not a JSON object gives no settings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/local_ad_provider.h"

namespace eng {

class Resources;

struct AdPlacementIds {
  std::string appId;
  std::string rewardUnlock;
  std::string rewardX2;
  std::string rewardDaily;
};

struct AdSettings {
  AdPlacementIds android;
  AdPlacementIds ios;
  std::vector<std::string> testDevices;
  LocalAdSettings localProvider;
};

std::optional<AdSettings> parseAdSettings(std::string_view json);
// Reads the "ads" asset; defaults (with a log line) when it is missing or unreadable.
AdSettings loadAdSettings(const Resources& resources);

}  // namespace eng
