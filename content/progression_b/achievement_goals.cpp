// The goal list of assets/Achievements.json (declared in progression_b_content.h). Kept apart
// from the panel building so the reader can be fuzzed on its own.
#include <climits>
#include <string>

#include "content/progression_b/progression_b_content.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

namespace content::progression_b {

namespace {

// A whole number that fits an int; nothing for any other value (a number past the int range
// would otherwise wrap into a different goal id or threshold).
std::optional<int> intValue(eng::JsonValue v) {
  const std::optional<long long> n = v.integer();
  if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
  return int(*n);
}

template <class E>
std::optional<E> enumField(eng::JsonValue goal, const char* key,
                           std::initializer_list<std::pair<const char*, E>> names) {
  const eng::JsonValue field = goal[key];
  if (field.isInteger()) {
    const std::optional<int> v = intValue(field);
    for (auto& [n, e] : names)
      if (v && int(e) == *v) return e;
    return std::nullopt;
  }
  if (const std::optional<std::string> v = field.text()) {
    for (auto& [n, e] : names)
      if (*v == n) return e;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<game::AchivementType>> parseAchievementGoals(std::string_view text) {
  const eng::JsonDocument doc = eng::JsonDocument::parse(text);
  const eng::JsonValue goals = doc.root()["goals"];
  if (!goals.isArray()) return std::nullopt;
  std::vector<game::AchivementType> out;
  for (eng::JsonValue g : goals) {
    if (!g.isObject()) continue;
    auto id = intValue(g["m_id"]);
    auto threshold = intValue(g["m_numberUnlock"]);
    auto amount = intValue(g["m_numberReward"]);
    auto kind = enumField<game::TypeUnlock>(g, "m_typeUnlock",
                                            {{"Time", game::TypeUnlock::Time},
                                             {"Create", game::TypeUnlock::Create},
                                             {"Unlock", game::TypeUnlock::Unlock}});
    auto reward = enumField<game::RewardType>(
        g, "m_reward", {{"Coin", game::RewardType::Coin}, {"Gem", game::RewardType::Gem}});
    auto name = g["m_Name"].text();
    if (!id || !threshold || !amount || !kind || !reward || !name) {
      eng::log::warning("achievements: skipped a goal that lacks a field: " + g.dump());
      continue;
    }
    out.push_back({*id, *name, *reward, *amount, *kind, *threshold});
  }
  return out;
}

}  // namespace content::progression_b
