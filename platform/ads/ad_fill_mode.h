#pragma once
// How the local ad provider behaves, for tests and scripted runs (`--ads MODE` on the command
// line, `ads MODE` in a script):
//   fill         ads load after a short delay and play to the end: the reward is granted
//   nofill       no ad ever loads
//   close-early  ads load, but the video is closed before its countdown completes: no reward
//
// The app sets one LocalAdSettings service per world; the local ad provider reads mode() each
// time it loads or shows an ad, so a script can switch it mid-run.
#include <optional>
#include <string_view>

namespace eng {

enum class AdFillMode { Fill, NoFill, CloseEarly };

inline std::optional<AdFillMode> parseAdFillMode(std::string_view name) {
  if (name == "fill") return AdFillMode::Fill;
  if (name == "nofill") return AdFillMode::NoFill;
  if (name == "close-early") return AdFillMode::CloseEarly;
  return std::nullopt;
}

inline std::string_view adFillModeName(AdFillMode mode) {
  switch (mode) {
    case AdFillMode::Fill:
      return "fill";
    case AdFillMode::NoFill:
      return "nofill";
    case AdFillMode::CloseEarly:
      return "close-early";
  }
  return "fill";
}

// The accepted names, for help texts and error messages.
inline constexpr std::string_view kAdFillModeNames = "fill, nofill, close-early";

class LocalAdSettings {
 public:
  explicit LocalAdSettings(AdFillMode mode = AdFillMode::Fill) : mode_(mode) {}
  AdFillMode mode() const { return mode_; }
  void setMode(AdFillMode mode) { mode_ = mode; }

 private:
  AdFillMode mode_;
};

}  // namespace eng
