// The stored spin time text: the form the spin wheel writes and the game manager reads.
#include <gtest/gtest.h>

#include "core/spin_time.h"

namespace {

TEST(SpinTimeTest, ReadsTheStoredForm) {
  auto t = game::parseSpinTime("7:5:9|3:12:2024");
  // The date part puts the day first, so 3:12 is 3 December and not 12 March.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year(), 2024);
  EXPECT_EQ(t->month(), 12);
  EXPECT_EQ(t->day(), 3);
  EXPECT_EQ(t->hour(), 7);
  EXPECT_EQ(t->minute(), 5);
  EXPECT_EQ(t->second(), 9);
  EXPECT_EQ(game::parseSpinTime(" 07 : 05 :09| 3:12:2024 "), t) << "blanks and leading zeros still read";
  EXPECT_EQ(game::parseSpinTime("0:0:0|29:2:2024")->day(), 29) << "a leap day";
}

TEST(SpinTimeTest, WritesWithoutLeadingZerosAndRoundTrips) {
  auto t = eng::LocalDateTime::fromFields(2026, 12, 3, 21, 5, 7).value();
  // The fields are not padded: 21:05:07 is written as 21:5:7.
  EXPECT_EQ(game::formatSpinTime(t), "21:5:7|3:12:2026");
  EXPECT_EQ(game::parseSpinTime(game::formatSpinTime(t)), t);
  // The text made from the earliest time does not read back, so it cannot be used to store "spin
  // now".
  EXPECT_FALSE(game::parseSpinTime(game::formatSpinTime(eng::LocalDateTime::earliest())))
      << "the earliest time has no stored form";
}

TEST(SpinTimeTest, DamagedTextsAreNotATime) {
  // Only the spin wheel writes the key; anything else is a damaged save (start-up then makes a
  // spin available).
  const char* damaged[] = {"",
                           "7:5:9",
                           "7:5:9|3:12",
                           "7:5:9|3:12:2024|1",
                           "a:5:9|3:12:2024",
                           "7:5:9|3:13:2024",
                           "24:0:0|3:12:2024",
                           "7:5:9|31:4:2024",
                           "7:5:9|29:2:2023",
                           "7:5:9|3:12:99999",
                           "7:5:-1|3:12:2024",
                           "7::9|3:12:2024",
                           "99999999999:0:0|1:1:2024"};
  for (const char* text : damaged) EXPECT_FALSE(game::parseSpinTime(text)) << text;
}

}  // namespace
