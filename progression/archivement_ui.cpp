/*
 * Tracks progress towards goals and pays each reward through the game's events. Func_Init loads
 * the counters, start loads the claimed ids and builds one row per goal, and onEnable looks again
 * for goals that have become claimable since. A tap goes from bindClaim's listener to claim, which
 * pays and records before it disables the button. The counters live both in the fields and in the
 * store, and raise keeps the two equal.
 */
#include "progression/archivement_ui.h"


#include <algorithm>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "core/text_util.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

eng::Button* claimButton(eng::GameObject* row) {
  eng::GameObject* b = row ? row->child(3) : nullptr;
  return b ? b->getComponent<eng::Button>() : nullptr;
}

}  // namespace

// Has to run before the first raise, which adds to these fields and writes the result over the
// stored value; starting from an unloaded 0 would wipe the saved progress.
void ArchivementUI::Func_Init() {
  m_number_Create = storeGetInt(world(), Key_Slime_Create, 0);
  m_Number_Unlock = storeGetInt(world(), Key_Number_Unlock, 0);
  m_TimePlay = storedPlayTime(world());
}

// With a threshold of 5, a counter of 5 is not enough and 6 is. A kind outside the three cases is
// not claimable.
bool ArchivementUI::isClaimable(const AchivementType& type) const {
  switch (type.m_typeUnlock) {
    case TypeUnlock::Create:
      return m_number_Create > type.m_numberUnlock;
    case TypeUnlock::Unlock:
      return m_Number_Unlock > type.m_numberUnlock;
    case TypeUnlock::Time:
      return m_TimePlay > double(type.m_numberUnlock);
  }
  return false;
}

bool ArchivementUI::isClaimed(const AchivementType& type) const {
  // Ids are compared as text, because the claimed list is kept as strings: goal 7 matches "7" but
  // not "07".
  const std::string id = std::to_string(type.m_id);
  return std::find(m_list_idAchivementUnlocked.begin(), m_list_idAchivementUnlocked.end(), id) !=
         m_list_idAchivementUnlocked.end();
}

// Finds rows by position, so it depends on start adding the copies in the order of
// m_achivementTypes, right after the template. Reordering the goals or inserting another child
// would link taps to the wrong goal.
eng::GameObject* ArchivementUI::row(size_t k) const {
  eng::GameObject* content = m_Content_Archivement.get();
  return content ? content->child(k + 1) : nullptr;
}

void ArchivementUI::start() {
  // Loaded before the rows are built, since isClaimed reads this list; otherwise goals already
  // paid would get a live button again.
  for (std::string& id : readUnlockList(storeGetText(world(), Key_Achivement_Unlock)))
    m_list_idAchivementUnlocked.push_back(std::move(id));

  eng::GameObject* content = m_Content_Archivement.get();
  eng::GameObject* rowTemplate = content ? content->child(0) : nullptr;
  if (!rowTemplate) {
    eng::log::warning("ArchivementUI: the list has no row template; no goals shown");
    return;
  }
  for (size_t k = 0; k < m_achivementTypes.size(); ++k) {
    const AchivementType& type = m_achivementTypes[k];
    eng::GameObject& copy = world().instantiate(*rowTemplate, content);
    copy.name = "Goal_" + std::to_string(type.m_id);
    copy.setActive(true);
    if (eng::GameObject* title = copy.child(1))
      if (auto* text = title->getComponent<eng::Text>()) text->text = type.m_Name;
    eng::Button* button = claimButton(&copy);
    // Off is the starting state for every row; only bindClaim turns a button on, so claimed and
    // unreached goals stay dead.
    if (button) button->interactable = false;
    // The copy is already under the content here, which bindClaim needs because it looks the row
    // up again by index.
    if (!isClaimed(type) && isClaimable(type)) bindClaim(k);
  }
}

void ArchivementUI::onEnable() {
  eng::GameObject* content = m_Content_Archivement.get();
  // One child is just the template. If the panel is enabled before start has run, start does the
  // same check as it builds the rows.
  if (!content || content->childCount() < 2) return;  // not built yet
  for (size_t k = 0; k < m_achivementTypes.size(); ++k) {
    const AchivementType& type = m_achivementTypes[k];
    if (!isClaimed(type) && isClaimable(type)) bindClaim(k);
  }
}

void ArchivementUI::bindClaim(size_t k) {
  eng::Button* button = claimButton(row(k));
  if (!button) return;
  button->interactable = true;
  // One claim handler per row, however often the panel is shown.
  button->onClick.removeAllListeners();
  // The listener holds a handle and an index instead of raw pointers, so a tap after this
  // behaviour is gone does nothing.
  const eng::Handle<ArchivementUI> self(this);
  button->onClick.addListener([self, k] {
    if (ArchivementUI* me = self.get()) me->claim(k);
  });
}

void ArchivementUI::claim(size_t k) {
  if (k >= m_achivementTypes.size()) return;
  const AchivementType& type = m_achivementTypes[k];
  eng::GameObject* r = row(k);
  // Pays first. If the save turns the payment down, the button still goes off below, but the goal
  // is not in the claimed list, so the next onEnable binds it again.
  Func_Save_Data_Achivement(std::to_string(type.m_id), type.m_numberReward, type.m_reward);
  eng::Button* button = claimButton(r);
  if (button) button->onClick.removeAllListeners();
  if (eng::GameObject* bar = r ? r->child(2) : nullptr)
    if (eng::GameObject* holder = bar->child(1))
      if (eng::GameObject* fill = holder->child(0))
        if (auto* image = fill->getComponent<eng::Image>()) image->fillAmount = 1;
  if (button) button->interactable = false;
}

// Does not look for duplicates: the callers of bindClaim test isClaimed beforehand. The events
// carry the new balance, not the gain, so 10 coins and a reward of 5 send 15. Any reward other
// than Gem is paid in coins.
void ArchivementUI::Func_Save_Data_Achivement(const std::string& str, int numberReward,
                                              RewardType rewardType) {
  GameMngBase* g = GameMngBase::Instance(world());
  GameDataMng* data = g ? g->m_gameDataMng.get() : nullptr;
  if (g && g->m_gameEvent && data) {
    if (rewardType == RewardType::Gem)
      g->m_gameEvent->Event_GemChange.invoke(addSaturating(data->m_Number_Gem, numberReward));
    else
      g->m_gameEvent->Event_CoinChange.invoke(addSaturating(data->m_Number_Coin, numberReward));
  } else {
    // Recording the claim without paying would lose the reward for good: leave it open.
    eng::log::warning("ArchivementUI: no data store; goal " + str + " stays unclaimed");
    return;
  }
  // Reached only after the payment event. The whole list is written back, so the ids loaded in
  // start must still be in it.
  m_list_idAchivementUnlocked.push_back(str);
  storeSetText(world(), Key_Achivement_Unlock, writeUnlockList(m_list_idAchivementUnlocked));
}

double storedPlayTime(eng::World& world) {
  const double seconds = storeGetReal(world, ArchivementUI::Key_Time_Play, 0);
  // The comparison is also false for NaN, so that too ends as 0.
  if (seconds >= 0) return seconds;
  eng::log::warning("the saved \"Time_Play\" is below 0; using 0");
  return 0;
}

ArchivementUI* archivementUI(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_achivement.get() : nullptr;
}

namespace {

// The member pointer picks the counter. With the behaviour present its field is the source and the
// store gets a copy: 4 becomes 5 in both. Without it the stored number is read, raised and written
// back.
void raise(eng::World& world, std::string_view key, int ArchivementUI::*field) {
  ArchivementUI* a = archivementUI(world);
  int next = a ? (a->*field = addSaturating(a->*field, 1)) : addSaturating(storeGetInt(world, key, 0), 1);
  storeSetInt(world, key, next);
}

}  // namespace

// Raises the count only; a goal reached by it gets its live button at the next onEnable.
void addSlimeCreated(eng::World& world) {
  raise(world, ArchivementUI::Key_Slime_Create, &ArchivementUI::m_number_Create);
}

void addSlimeUnlocked(eng::World& world) {
  raise(world, ArchivementUI::Key_Number_Unlock, &ArchivementUI::m_Number_Unlock);
}

}  // namespace game
