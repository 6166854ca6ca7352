#pragma once
// The text form of the next spin time stored under "Time_Spin":
//   hour ":" minute ":" second "|" day ":" month ":" year
// decimal numbers without leading zeros, e.g. "21:5:7|3:12:2026" for 21:05:07 on 3 December
// 2026. The spin wheel writes it; the game manager reads it back at start-up.
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/local_clock.h"

namespace game {

// The time in `text`, or nothing when the text is not exactly that form or names no real
// date and time (month 13, 31 April, hour 24, ...). Blanks around a number are allowed.
std::optional<eng::LocalDateTime> parseSpinTime(std::string_view text);

std::string formatSpinTime(eng::LocalDateTime time);

}  // namespace game
