// The goal list of assets/Achievements.json (declared in progression_b_content.h). Kept apart
// from the panel building so the reader can be fuzzed on its own.
#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "content/progression_b/progression_b_content.h"
#include "platform/log/log.h"

namespace content::progression_b {

namespace {

using json = nlohmann::json;

// A whole number that fits an int; nothing for any other value (a number past the int range
// would otherwise wrap into a different goal id or threshold).
std::optional<int> intValue(const json& v) {
  if (!v.is_number_integer()) return std::nullopt;
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > (unsigned long long)INT_MAX) return std::nullopt;
    return int(u);
  }
  const auto n = v.get<long long>();
  if (n < INT_MIN || n > INT_MAX) return std::nullopt;
  return int(n);
}

template <class E>
std::optional<E> enumField(const json& goal, const char* key,
                           std::initializer_list<std::pair<const char*, E>> names) {
  auto it = goal.find(key);
  if (it == goal.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const std::optional<int> v = intValue(*it);
    for (auto& [n, e] : names)
      if (v && int(e) == *v) return e;
    return std::nullopt;
  }
  if (it->is_string()) {
    const std::string v = it->get<std::string>();
    for (auto& [n, e] : names)
      if (v == n) return e;
  }
  return std::nullopt;
}

std::optional<int> intField(const json& goal, const char* key) {
  auto it = goal.find(key);
  if (it == goal.end()) return std::nullopt;
  return intValue(*it);
}

}  // namespace

std::optional<std::vector<game::AchivementType>> parseAchievementGoals(std::string_view text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("goals") || !doc["goals"].is_array())
    return std::nullopt;
  std::vector<game::AchivementType> out;
  for (const json& g : doc["goals"]) {
    if (!g.is_object()) continue;
    auto id = intField(g, "m_id");
    auto threshold = intField(g, "m_numberUnlock");
    auto amount = intField(g, "m_numberReward");
    auto kind = enumField<game::TypeUnlock>(g, "m_typeUnlock",
                                            {{"Time", game::TypeUnlock::Time},
                                             {"Create", game::TypeUnlock::Create},
                                             {"Unlock", game::TypeUnlock::Unlock}});
    auto reward = enumField<game::RewardType>(
        g, "m_reward", {{"Coin", game::RewardType::Coin}, {"Gem", game::RewardType::Gem}});
    auto name = g.find("m_Name");
    if (!id || !threshold || !amount || !kind || !reward || name == g.end() || !name->is_string()) {
      eng::log::warning("achievements: skipped a goal that lacks a field: " + g.dump());
      continue;
    }
    out.push_back({*id, name->get<std::string>(), *reward, *amount, *kind, *threshold});
  }
  return out;
}

}  // namespace content::progression_b
