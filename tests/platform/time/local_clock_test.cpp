// Local date-times: the earliest value, calendar checks and moving across boundaries.
#include <gtest/gtest.h>

#include "platform/time/local_clock.h"

namespace {

using eng::LocalDateTime;

TEST(LocalClockTest, EarliestComesBeforeEveryRealTime) {
  LocalDateTime earliest;
  EXPECT_TRUE(earliest.isEarliest());
  EXPECT_EQ(earliest, LocalDateTime::earliest());
  auto first = LocalDateTime::fromFields(1, 1, 1, 0, 0, 0).value();
  EXPECT_FALSE(first.isEarliest());
  EXPECT_LT(earliest, first);
  // The two floors differ: the earliest value stays where it is, while a real time moved back
  // stops at 0001-01-01 00:00:00 and does not turn into the earliest value.
  EXPECT_EQ(earliest.plusSeconds(-5), earliest);
  EXPECT_EQ(first.plusSeconds(-5), first) << "clamped to the first real second";
}

TEST(LocalClockTest, OnlyRealDatesAndTimes) {
  // fromFields returns an optional, so these checks ask just whether a value came back. 2024 is a
  // leap year and 2023 is not, which decides the two 29 February cases.
  EXPECT_TRUE(LocalDateTime::fromFields(2024, 2, 29, 23, 59, 59));
  EXPECT_FALSE(LocalDateTime::fromFields(2023, 2, 29, 0, 0, 0));
  EXPECT_FALSE(LocalDateTime::fromFields(2024, 4, 31, 0, 0, 0));
  EXPECT_FALSE(LocalDateTime::fromFields(2024, 0, 1, 0, 0, 0));
  EXPECT_FALSE(LocalDateTime::fromFields(2024, 1, 1, 24, 0, 0));
  EXPECT_FALSE(LocalDateTime::fromFields(2024, 1, 1, 0, 60, 0));
  // Years 0 and 10000 lie just outside the accepted range.
  EXPECT_FALSE(LocalDateTime::fromFields(0, 1, 1, 0, 0, 0));
  EXPECT_FALSE(LocalDateTime::fromFields(10000, 1, 1, 0, 0, 0));
}

TEST(LocalClockTest, MovingAcrossDayAndYear) {
  auto t = LocalDateTime::fromFields(2024, 12, 31, 23, 59, 59).value();
  auto next = t.plusSeconds(1);
  EXPECT_EQ(next, LocalDateTime::fromFields(2025, 1, 1, 0, 0, 0).value());
  EXPECT_EQ(next.secondsSince(t), 1);
  EXPECT_EQ(t.plusSeconds(24 * 3600).toString(), "2025-01-01 23:59:59");
  // One day after 28 February 2024 is the 29th; a calendar without the leap day would give 1.
  EXPECT_EQ(LocalDateTime::fromFields(2024, 2, 28, 12, 0, 0)->plusSeconds(24 * 3600).day(), 29);
}

TEST(LocalClockTest, ClocksTellTheTime) {
  auto now = eng::SystemLocalClock().now();
  EXPECT_FALSE(now.isEarliest());
  // This reads the machine's real clock, so it fails on a machine whose date is set before 2024.
  EXPECT_GE(now.year(), 2024);
  eng::ManualLocalClock manual(LocalDateTime::fromFields(2025, 6, 1, 12, 0, 0).value());
  // 90 seconds carry into the minutes: 12:00:00 becomes 12:01:30. The manual clock moves by the
  // amount given, so the exact text can be checked.
  manual.advance(90);
  EXPECT_EQ(manual.now().toString(), "2025-06-01 12:01:30");
}

}  // namespace
