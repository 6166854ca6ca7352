#pragma once
// The achievements panel of the home screen: goals of three kinds (create slimes, buy slime
// types in the unlock shop, play for a while). A goal whose counter has passed its threshold
// gets an active claim button; a tap pays its coin or gem reward once and records the goal in
// "Achivement_Unlock" for good.
//
// The behaviour sits on the panel itself, so onEnable is "the panel is shown". It also owns the
// in-memory progress counters: the creator and the unlock shop raise them through
// addSlimeCreated / addSlimeUnlocked below, and the play time through progression/play_time.h.
//
// Layout it relies on:
//   m_Content_Archivement   child 0 is the hidden row template; the row of goal k is child k + 1
//   a row                   child 1 carries the title Text, child 3 the claim Button, and
//                           child 0 of child 1 of child 2 the progress fill Image
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace game {

enum class RewardType { Coin = 0, Gem = 1 };
enum class TypeUnlock { Time = 0, Create = 1, Unlock = 2 };

// One goal (the list is data: assets/Achievements.json).
struct AchivementType {
  int m_id = 0;  // its decimal text is what the claimed list stores
  std::string m_Name;
  RewardType m_reward = RewardType::Coin;
  int m_numberReward = 0;
  TypeUnlock m_typeUnlock = TypeUnlock::Create;
  int m_numberUnlock = 0;  // claimable when the counter is strictly greater
};

class ArchivementUI : public eng::Behaviour<ArchivementUI> {
 public:
  static constexpr std::string_view Key_Achivement_Unlock = "Achivement_Unlock";
  static constexpr std::string_view Key_Time_Play = "Time_Play";
  static constexpr std::string_view Key_Slime_Create = "Slime_Create";
  static constexpr std::string_view Key_Number_Unlock = "Slime_Unlock";

  eng::Ref m_Content_Archivement;  // (transform) the list content
  std::vector<AchivementType> m_achivementTypes;
  int m_number_Create = 0;
  double m_TimePlay = 0;  // seconds on the play screen
  int m_Number_Unlock = 0;
  std::vector<std::string> m_list_idAchivementUnlocked;

  // Start-up (called by the game manager): the counters from the store.
  void Func_Init();

  void start() override;     // builds the rows
  void onEnable() override;  // re-checks the goals

  // Pays a reward and records a claim.
  void Func_Save_Data_Achivement(const std::string& str, int numberReward, RewardType rewardType);

  // Whether goal `type` is claimable with the present counters (claimed or not).
  bool isClaimable(const AchivementType& type) const;
  bool isClaimed(const AchivementType& type) const;

 private:
  void bindClaim(size_t k);
  void claim(size_t k);
  eng::GameObject* row(size_t k) const;
};

// The counters other screens raise: one more created slime (the creator, when a creation is
// saved) and one more slime type bought (the unlock shop). Each adds 1 to the achievements'
// field and stores the new value; without the achievements in the scene they still count in
// the store, so nothing is lost.
void addSlimeCreated(eng::World& world);
void addSlimeUnlocked(eng::World& world);

// The achievements behaviour of the main scene, or null.
ArchivementUI* archivementUI(eng::World& world);

// The stored play time in seconds ("Time_Play"), 0 when there is none. A damaged value (not a
// number, not finite, below 0) reads as 0 with a warning: the play time goals stay reachable.
double storedPlayTime(eng::World& world);

}  // namespace game
