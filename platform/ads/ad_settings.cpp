/*
 * Reads the advert settings from JSON and tolerates gaps: a bad entry is usually logged and its
 * default kept, so one mistake does not discard the rest. loadAdSettings() fetches the asset text
 * and passes it to parseAdSettings(), which fills the placement ids per platform, the test devices
 * and the local provider. Only text that is not a JSON object makes the parse fail.
 */
#include "platform/ads/ad_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace eng {
namespace {

using nlohmann::json;

// Leaves out untouched on failure, so the caller's default survives. where is the prefix for the
// log, as in "android.app_id is missing".
void readText(const json& obj, const char* key, std::string& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    log::warning("ads settings: " + where + key + " is missing");
  } else if (!it->is_string()) {
    log::warning("ads settings: " + where + key + " is not a text");
  } else {
    out = it->get<std::string>();
  }
}

// Unlike readText(), a missing key is silent here, because these values are optional and out
// already holds the default. It also reads the reward amount, which is not a time.
void readSeconds(const json& obj, const char* key, double& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    log::warning(std::string("ads settings: local_provider.") + key + " is not a number");
    return;
  }
  out = it->get<double>();
}

void readPlacements(const json& root, const char* key, AdPlacementIds& out) {
  auto it = root.find(key);
  // A section of the wrong type is treated like an absent one: a single warning, and all four ids
  // keep their defaults.
  if (it == root.end() || !it->is_object()) {
    log::warning(std::string("ads settings: ") + key + " is missing");
    return;
  }
  std::string where = std::string(key) + ".";
  readText(*it, "app_id", out.appId, where);
  readText(*it, "reward_unlock", out.rewardUnlock, where);
  readText(*it, "reward_x2", out.rewardX2, where);
  readText(*it, "reward_daily", out.rewardDaily, where);
}

}  // namespace

std::optional<AdSettings> parseAdSettings(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value. That is not an object either, so
  // the check below catches both broken text and valid JSON of another shape, such as a list.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    log::error("ads settings: not a JSON object");
    return std::nullopt;
  }
  AdSettings s;
  readPlacements(root, "android", s.android);
  readPlacements(root, "ios", s.ios);
  if (auto it = root.find("test_devices"); it != root.end() && it->is_array()) {
    for (auto& d : *it)
      if (d.is_string())
        s.testDevices.push_back(d.get<std::string>());
      else
        log::warning("ads settings: a test device is not a text");
  } else {
    log::warning("ads settings: test_devices is missing");
  }
  if (auto it = root.find("local_provider"); it != root.end() && it->is_object()) {
    LocalAdSettings& l = s.localProvider;
    if (auto m = it->find("mode"); m != it->end()) {
      // A mode that is not a text and an unknown name both end as nullopt, so they share one
      // warning and the default mode stays.
      auto mode = m->is_string() ? parseLocalAdMode(m->get<std::string>()) : std::nullopt;
      if (mode)
        l.mode = *mode;
      else
        log::warning("ads settings: local_provider.mode is not fill, nofill or close-early");
    }
    readSeconds(*it, "fill_delay_seconds", l.fillDelaySeconds);
    readSeconds(*it, "video_seconds", l.videoSeconds);
    readSeconds(*it, "close_early_after_seconds", l.closeEarlyAfterSeconds);
    readSeconds(*it, "auto_close_after_seconds", l.autoCloseAfterSeconds);
    readSeconds(*it, "reward_amount", l.reward.amount);
    if (auto t = it->find("reward_type"); t != it->end() && t->is_string())
      l.reward.type = t->get<std::string>();
  }
  return s;
}

AdSettings loadAdSettings(const Resources& resources) {
  auto text = resources.readAssetText("ads");
  if (!text) {
    log::error("ads settings: assets/ads.json not found; ads will not load");
    return {};
  }
  auto parsed = parseAdSettings(*text);
  // A failed parse gives default settings, so the caller receives a usable object either way and
  // learns of the failure only from the log.
  return parsed ? *parsed : AdSettings{};
}

}  // namespace eng
