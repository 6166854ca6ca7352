#include "platform/time/local_clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

namespace ch = std::chrono;

// The range fromFields accepts, as seconds; moving a time never leaves it, so the calendar
// conversions below always work on years that the calendar types hold.
int64_t secondsOf(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  ch::local_days days{ch::year_month_day{ch::year{y}, ch::month{m}, ch::day{d}}};
  return (days.time_since_epoch() + ch::hours{hh} + ch::minutes{mm} + ch::seconds{ss}).count();
}
const int64_t kFirstSecond = secondsOf(1, 1, 1, 0, 0, 0);
const int64_t kLastSecond = secondsOf(9999, 12, 31, 23, 59, 59);

}  // namespace

std::optional<LocalDateTime> LocalDateTime::fromFields(int y, int m, int d, int hh, int mm, int ss) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
  ch::year_month_day ymd{ch::year{y}, ch::month{unsigned(m)}, ch::day{unsigned(d)}};
  if (!ymd.ok()) return std::nullopt;  // 31 April, 29 February of a common year, ...
  return LocalDateTime(secondsOf(y, unsigned(m), unsigned(d), hh, mm, ss));
}

LocalDateTime LocalDateTime::plusSeconds(int64_t delta) const {
  if (isEarliest()) return *this;
  // Clamp instead of overflowing: a cool-down of absurd length still lands on a real date.
  int64_t room_up = kLastSecond - seconds_;
  int64_t room_down = kFirstSecond - seconds_;
  return LocalDateTime(seconds_ + std::clamp(delta, room_down, room_up));
}

int LocalDateTime::year() const {
  if (isEarliest()) return 0;
  return int(ch::year_month_day{ch::floor<ch::days>(asChrono())}.year());
}
int LocalDateTime::month() const {
  if (isEarliest()) return 0;
  return int(unsigned(ch::year_month_day{ch::floor<ch::days>(asChrono())}.month()));
}
int LocalDateTime::day() const {
  if (isEarliest()) return 0;
  return int(unsigned(ch::year_month_day{ch::floor<ch::days>(asChrono())}.day()));
}
int LocalDateTime::hour() const {
  if (isEarliest()) return 0;
  auto t = asChrono();
  return int(ch::hh_mm_ss{t - ch::floor<ch::days>(t)}.hours().count());
}
int LocalDateTime::minute() const {
  if (isEarliest()) return 0;
  auto t = asChrono();
  return int(ch::hh_mm_ss{t - ch::floor<ch::days>(t)}.minutes().count());
}
int LocalDateTime::second() const {
  if (isEarliest()) return 0;
  auto t = asChrono();
  return int(ch::hh_mm_ss{t - ch::floor<ch::days>(t)}.seconds().count());
}

std::string LocalDateTime::toString() const {
  if (isEarliest()) return "earliest";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                second());
  return buf;
}

LocalDateTime SystemLocalClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // A leap second reads as :60; the calendar here has none.
  auto now = LocalDateTime::fromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, std::min(local.tm_sec, 59));
  return now.value_or(LocalDateTime::earliest());
}

}  // namespace eng
