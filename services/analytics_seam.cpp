/*
 * Routes an event to the first destination that exists: the seam's hook, then the world's
 * analytics service, then the log.
 */
#include "services/analytics_seam.h"

#include "platform/analytics/analytics.h"

#include "platform/log/log.h"

namespace game {

AnalyticsSeam& analyticsSeam(eng::World& world) {
  if (AnalyticsSeam* seam = world.services().get<AnalyticsSeam>()) return *seam;
  return world.services().set(std::make_unique<AnalyticsSeam>());
}

void analyticsLogEvent(eng::World& world, std::string_view name, const AnalyticsParams& params) {
  AnalyticsSeam& seam = analyticsSeam(world);
  if (seam.send) {
    seam.send(name, params);
    return;
  }
  if (auto* analytics = world.services().get<eng::Analytics>()) {
    analytics->customEvent(name, params);
    return;
  }
  std::string line = "analytics: event \"" + std::string(name) + "\"";
  // The map is sorted by key, so "DIY" with Type "Play DIY" and an empty Other logs Other=""
  // before Type="Play DIY".
  for (const auto& [key, value] : params) line += " " + key + "=\"" + value + "\"";
  eng::log::info(line + " (no analytics service connected)");
}

}  // namespace game
