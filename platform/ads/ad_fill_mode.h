#pragma once
// How the local ad provider behaves, for tests and scripted runs (`--ads MODE` on the command
// line, `ads MODE` in a script):
//   fill         ads load after a short delay and play to the end: the reward is granted
//   nofill       no ad ever loads
//   close-early  ads load, but the video is closed before its countdown completes: no reward
// The app keeps one LocalAdProvider per world (a service); both switch it with setMode().
#include <optional>
#include <string_view>

#include "platform/ads/local_ad_provider.h"

namespace eng {

using AdFillMode = LocalAdMode;

inline std::optional<AdFillMode> parseAdFillMode(std::string_view name) { return parseLocalAdMode(name); }
inline std::string_view adFillModeName(AdFillMode mode) { return toString(mode); }

// The accepted names, for help texts and error messages.
inline constexpr std::string_view kAdFillModeNames = "fill, nofill, close-early";

}  // namespace eng
