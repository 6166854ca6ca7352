#pragma once
// Analytics: named custom events with two text parameters, sent to the world's analytics
// service (eng::Analytics), fire-and-forget.
//
//   AnalyticMng::Func_Send_Custom_Event(world(), "Play DIY", "", "DIY");
//     -> event "DIY" with {"Type": "Play DIY", "Other": ""}
//
// Events the game sends: "Gallery" ("Gallery Unlock", "Play Gallery"), "DIY" ("Play DIY") and
// "Game" (the mini-game's scene name), always with "Other" empty.
//
// The classes hold no state; each operation takes the world whose service it sends through
// (a world without an analytics service sends nothing). Main thread.
#include <string_view>

namespace eng {
class World;
}

namespace game {

class AnalyticMng {
 public:
  // Sends nameEvent with {"Type": str_1, "Other": str_2}.
  static void Func_Send_Custom_Event(eng::World& world, std::string_view str_1, std::string_view str_2,
                                     std::string_view nameEvent);
  // Sends the event named str_1 with no parameters.
  static void Func_Send_Custom_Event(eng::World& world, std::string_view str_1);
};

// The second analytics wrapper; nothing in the game calls it.
class AnalyticsLogMng {
 public:
  static void Func_LogEvent_String(std::string_view strLogEvent);  // does nothing
  static void Fun_SetUserProperty();                               // does nothing
  // The standard level-up event: "level_up" with "level" = 5, "character" = "mrspoon" and
  // "hit_accuracy" = 3.14 (sent as texts: the service takes text parameters).
  static void Func_LogEvent_Multiple(eng::World& world);
};

}  // namespace game
