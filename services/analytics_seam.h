#pragma once
// Where the game's analytics events leave for the analytics service.
//
// The screens that count moments (a mini-game launched, a slime played or unlocked) call
// analyticsLogEvent; the world's AnalyticsSeam says where the event goes. While nothing is
// connected (the slot is empty) the event is written to the log and goes no further, so a
// build without analytics still plays.
//
// Connecting the real service is one line in the game's registration:
//   game::analyticsSeam(world).send = [&a](std::string_view n, const game::AnalyticsParams& p) {
//     a.customEvent(n, p);
//   };
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

// Text parameters of one event ("Type", "Other").
using AnalyticsParams = std::map<std::string, std::string>;

struct AnalyticsSeam {
  std::function<void(std::string_view name, const AnalyticsParams& params)> send;
};

// The world's seam, made empty on first use.
AnalyticsSeam& analyticsSeam(eng::World& world);

// Sends one custom event; fire-and-forget.
void analyticsLogEvent(eng::World& world, std::string_view name, const AnalyticsParams& params);

}  // namespace game
