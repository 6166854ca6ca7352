// The goal list as written in assets/Achievements.json: a goal is kept only when every field
// is there and of its kind; numbers past the int range are a missing field, not a wrapped one.
#include <gtest/gtest.h>

#include <string>

#include "content/progression_b/progression_b_content.h"
#include "platform/log/log.h"

namespace {

using content::progression_b::parseAchievementGoals;

std::string goalWith(const std::string& field, const std::string& value) {
  std::string g = R"({"m_id": 3, "m_Name": "Create 10 slimes", "m_typeUnlock": "Create", "m_numberUnlock": 9,
                      "m_reward": "Gem", "m_numberReward": 10})";
  const size_t at = g.find("\"" + field + "\"");
  const size_t colon = g.find(':', at);
  const size_t end = g.find_first_of(",}", colon);
  g.replace(colon + 2, end - colon - 2, value);
  return R"({"goals": [)" + g + "]}";
}

TEST(AchievementGoals, AGoalWithAFieldOutOfRangeOrOfTheWrongKindIsSkipped) {
  struct Case {
    const char* field;
    const char* value;
    bool kept;
  };
  const Case cases[] = {
      {"m_id", "3", true},
      {"m_id", "2147483647", true},
      {"m_id", "-2147483648", true},
      {"m_id", "4294967299", false},  // would wrap to 3
      {"m_id", "-4294967293", false},
      {"m_numberUnlock", "18446744073709551615", false},  // would wrap to -1: claimable at once
      {"m_numberReward", "2147483648", false},
      {"m_numberReward", "1.5", false},
      {"m_typeUnlock", "1", true},
      {"m_typeUnlock", "4294967297", false},  // would wrap to Create
      {"m_typeUnlock", "\"Sleep\"", false},
      {"m_reward", "\"Gem\"", true},
      {"m_Name", "7", false},
  };
  eng::log::Capture capture;
  for (const Case& c : cases) {
    const std::string text = goalWith(c.field, c.value);
    auto goals = parseAchievementGoals(text);
    ASSERT_TRUE(goals) << text;
    EXPECT_EQ(goals->size(), c.kept ? 1u : 0u) << text;
  }
  EXPECT_TRUE(capture.contains("achievements: skipped a goal that lacks a field"));

  auto kept = parseAchievementGoals(goalWith("m_id", "2147483647"));
  ASSERT_EQ(kept->size(), 1u);
  EXPECT_EQ((*kept)[0].m_id, 2147483647);
  EXPECT_EQ((*kept)[0].m_numberUnlock, 9);
  EXPECT_EQ((*kept)[0].m_reward, game::RewardType::Gem);
  EXPECT_FALSE(parseAchievementGoals(R"({"goals": 3})"));
  EXPECT_FALSE(parseAchievementGoals("{\"goals\": [ "));
}

}  // namespace
