// The achievement goal list (assets/Achievements.json): any text gives goals or nothing, never
// a throw, and every goal kept is of a known kind and reward.
#include "content/progression_b/progression_b_content.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto goals = content::progression_b::parseAchievementGoals(fuzz::textOf(data, size));
  if (!goals) return 0;
  for (const game::AchivementType& g : *goals) {
    fuzz::check(g.m_typeUnlock == game::TypeUnlock::Time || g.m_typeUnlock == game::TypeUnlock::Create ||
                    g.m_typeUnlock == game::TypeUnlock::Unlock,
                "a goal counts a known counter");
    fuzz::check(g.m_reward == game::RewardType::Coin || g.m_reward == game::RewardType::Gem,
                "a goal pays coins or gems");
  }
  return 0;
}
