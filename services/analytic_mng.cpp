/*
 * Turns each call into one named event and passes it to the world's analytics service through a
 * single local helper. The public methods differ only in the name and parameters they hand over.
 */
#include "services/analytic_mng.h"

#include <string>

#include "platform/analytics/analytics.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

// The service is looked up on every call and nothing is queued, so an event sent before the
// service is registered is lost.
void send(eng::World& world, std::string_view name, const eng::AnalyticsParams& params) {
  if (eng::Analytics* analytics = world.services().get<eng::Analytics>())
    analytics->customEvent(name, params);
}

}  // namespace

void AnalyticMng::Func_Send_Custom_Event(eng::World& world, std::string_view str_1, std::string_view str_2,
                                         std::string_view nameEvent) {
  send(world, nameEvent, {{"Type", std::string(str_1)}, {"Other", std::string(str_2)}});
}

void AnalyticMng::Func_Send_Custom_Event(eng::World& world, std::string_view str_1) {
  send(world, str_1, {});
}

void AnalyticsLogMng::Func_LogEvent_String(std::string_view) {}

void AnalyticsLogMng::Fun_SetUserProperty() {}

void AnalyticsLogMng::Func_LogEvent_Multiple(eng::World& world) {
  send(world, "level_up", {{"level", "5"}, {"character", "mrspoon"}, {"hit_accuracy", "3.14"}});
}

}  // namespace game
