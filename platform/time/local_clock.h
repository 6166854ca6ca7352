#pragma once
// The device's local date and time (wall clock in the local time zone), to the second.
//
// LocalDateTime is a count of seconds on the local calendar (no time zone attached), so it
// compares, adds and subtracts like a number. Its default value is `earliest()`: a distinct
// value below every real date, which game code uses for "never set yet".
//
// LocalClock is a service (world.services().get<LocalClock>()): the app registers the OS one,
// tests register a ManualLocalClock and move it by hand.
#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace eng {

class LocalDateTime {
 public:
  // Valid fields: year 1..9999, month 1..12, day 1..days of that month, hour 0..23,
  // minute and second 0..59.
  static std::optional<LocalDateTime> fromFields(int year, int month, int day, int hour, int minute,
                                                 int second);
  static constexpr LocalDateTime earliest() { return LocalDateTime(); }

  constexpr LocalDateTime() = default;
  bool isEarliest() const { return seconds_ == kEarliest; }

  // Calendar fields; all 0 for the earliest value.
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;

  // Seconds from `from` to this (negative when this is before). Both must be real times.
  int64_t secondsSince(LocalDateTime from) const { return seconds_ - from.seconds_; }
  // A real time moved by `delta` seconds; the earliest value stays the earliest.
  LocalDateTime plusSeconds(int64_t delta) const;

  // "2024-12-03 07:05:09", or "earliest"; for logs and test messages.
  std::string toString() const;

  friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;
  friend constexpr bool operator==(LocalDateTime, LocalDateTime) = default;

 private:
  static constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();
  explicit constexpr LocalDateTime(int64_t s) : seconds_(s) {}
  std::chrono::local_seconds asChrono() const {
    return std::chrono::local_seconds(std::chrono::seconds(seconds_));
  }

  int64_t seconds_ = kEarliest;  // seconds since 1970-01-01 00:00:00 on the local calendar
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime now() const = 0;
};

// The OS wall clock read in the OS local time zone.
class SystemLocalClock : public LocalClock {
 public:
  LocalDateTime now() const override;
};

// A clock that only moves when told; for tests and scripted runs.
class ManualLocalClock : public LocalClock {
 public:
  explicit ManualLocalClock(LocalDateTime start) : now_(start) {}
  LocalDateTime now() const override { return now_; }
  void set(LocalDateTime t) { now_ = t; }
  void advance(int64_t seconds) { now_ = now_.plusSeconds(seconds); }

 private:
  LocalDateTime now_;
};

}  // namespace eng
