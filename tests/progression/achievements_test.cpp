// The achievements panel: thresholds, claims paid once (across showings and restarts), the
// counters other screens raise, and the play time that feeds the time goals.
#include <gtest/gtest.h>

#include "progression/archivement_ui.h"
#include "progression/play_time.h"
#include "tests/progression/rewards_fixture.h"

namespace {

using game::AchivementType;
using game::ArchivementUI;
using game::RewardType;
using game::TypeUnlock;
using hometest::kPanels;
using hometest::kTabs;
using progbtest::ProgWorld;

// Ends with '/' so that a row name such as Goal_1 can be appended directly. Code that needs the
// content object itself cuts the last character off.
const std::string kList = kPanels + "Achievements/Scroll View/Viewport/Content/";

// One goal together with the counters it is judged against. For the Time kind the play time is
// compared and count is not used.
struct ThresholdCase {
  TypeUnlock kind;
  int threshold;
  int count;        // the counter of that kind
  double timePlay;  // the play time
  bool claimable;
};

// Each threshold appears twice, once with the counter equal to it and once just above. Equality
// must fail, so a threshold of 0 needs a count of 1.
TEST(AchievementsTest, AGoalIsClaimableOnlyWhenItsCounterIsStrictlyGreater) {
  const ThresholdCase cases[] = {
      {TypeUnlock::Create, 5, 5, 0, false},     {TypeUnlock::Create, 5, 6, 0, true},
      {TypeUnlock::Create, 0, 0, 0, false},     {TypeUnlock::Create, 0, 1, 0, true},
      {TypeUnlock::Unlock, 2, 2, 0, false},     {TypeUnlock::Unlock, 2, 3, 0, true},
      {TypeUnlock::Time, 300, 0, 300.0, false}, {TypeUnlock::Time, 300, 0, 300.25, true},
  };
  // A bare world with a lone component is enough, because isClaimable() is given its goal directly
  // and the counters are set by hand.
  eng::World world;
  auto& a = world.createObject("A").addComponent<ArchivementUI>();
  for (const ThresholdCase& c : cases) {
    a.m_number_Create = c.kind == TypeUnlock::Create ? c.count : 0;
    a.m_Number_Unlock = c.kind == TypeUnlock::Unlock ? c.count : 0;
    a.m_TimePlay = c.timePlay;
    AchivementType goal{1, "goal", RewardType::Coin, 10, c.kind, c.threshold};
    EXPECT_EQ(a.isClaimable(goal), c.claimable) << "kind " << int(c.kind) << " threshold " << c.threshold
                                                << " count " << c.count << " time " << c.timePlay;
    // Only the goal's own counter counts.
    goal.m_typeUnlock = c.kind == TypeUnlock::Create ? TypeUnlock::Unlock : TypeUnlock::Create;
    a.m_number_Create = a.m_Number_Unlock = 0;
    EXPECT_FALSE(a.isClaimable(goal));
  }
}

TEST(AchievementsTest, TheGoalsComeFromTheAssetAsShippedRows) {
  ProgWorld w;
  w.startHome();
  ArchivementUI& a = *w.gameMng().m_achivement;
  ASSERT_EQ(a.m_achivementTypes.size(), 9u);
  // Drops the trailing '/' of kList to reach the content object rather than a child of it.
  eng::GameObject& content = w.at(kList.substr(0, kList.size() - 1));
  EXPECT_EQ(content.childCount(), 1u) << "the rows are built when the panel first shows";
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  // Create 1, 5 and 10; unlock 1, 3 and 5; three play times: each reached by the count it names.
  const int thresholds[] = {0, 4, 9, 0, 2, 4, 300, 1800, 3600};
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(a.m_achivementTypes[k].m_numberUnlock, thresholds[k]) << k;
  ASSERT_EQ(content.childCount(), 10u) << "the hidden template and one row per goal";
  EXPECT_FALSE(content.child(0)->activeSelf());
  EXPECT_EQ(content.child(1)->child(1)->getComponent<eng::Text>()->text, "Create your first slime");
  // Starts at 1 to pass over the template. The store has no progress, and even a threshold of 0 is
  // not exceeded by a count of 0.
  for (size_t k = 1; k < 10; ++k)
    EXPECT_FALSE(content.child(k)->child(3)->getComponent<eng::Button>()->interactable)
        << "nothing reached yet";
}

// Begins with 40 coins, one created slime and two goals already claimed, so goal 1 is the one
// claimed here.
TEST(AchievementsTest, AClaimPaysOnceStoresItsIdLastAndSurvivesARestart) {
  ProgWorld w;
  w.store.setInt("Key_Coin", 40);
  w.store.setInt("Slime_Create", 1);
  w.store.setText("Achivement_Unlock", " 3,, 5 ,");  // stray separators and blanks
  w.startHome();
  ArchivementUI& a = *w.gameMng().m_achivement;
  const std::string claim = kList + "Goal_1/Claim";
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  // Blanks around the ids are trimmed and empty entries dropped: " 3,, 5 ," becomes "3" and "5".
  EXPECT_EQ(a.m_list_idAchivementUnlocked, (std::vector<std::string>{"3", "5"}));
  // Shown and hidden several times before the claim: still one handler on the button.
  for (int i = 0; i < 3; ++i) {
    w.tap(kTabs + "Tab_Gallery");
    w.seconds(0.5);
    w.tap(kTabs + "Tab_Achievements");
    w.seconds(0.5);
  }
  // If each showing added a handler, the four showings so far would make one tap pay four times.
  EXPECT_EQ(w.button(claim).onClick.listenerCount(), 1u);
  std::vector<int> coinEvents;
  w.gameMng().m_gameEvent->Event_CoinChange += [&](int n) { coinEvents.push_back(n); };
  w.tap(claim);
  // The event carries the new balance, not the reward: 40 + 100 = 140. A single entry also shows
  // that the claim was paid once.
  EXPECT_EQ(coinEvents, (std::vector<int>{140}));
  EXPECT_EQ(w.store.getInt("Key_Coin", 0), 140);
  // The new id goes at the end and the list is written back in its tidy form, without the stray
  // blanks and commas.
  EXPECT_EQ(w.store.getText("Achivement_Unlock", ""), "3,5,1");
  EXPECT_FALSE(w.button(claim).interactable);
  EXPECT_EQ(w.button(claim).onClick.listenerCount(), 0u);
  EXPECT_FLOAT_EQ(w.at(kList + "Goal_1/Progress/Track/Fill").getComponent<eng::Image>()->fillAmount, 1);

  // A claimed goal stays claimed when the panel shows again.
  w.button(claim).interactable = true;  // even if something turned it back on
  w.tap(claim);
  w.tap(kTabs + "Tab_Gallery");
  w.seconds(0.5);
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  EXPECT_EQ(w.store.getInt("Key_Coin", 0), 140);
  EXPECT_EQ(w.button(claim).onClick.listenerCount(), 0u);

  // The app restarted with the same store.
  ProgWorld again;
  for (const char* key : {"Key_Coin", "Slime_Create"}) again.store.setInt(key, w.store.getInt(key, 0));
  again.store.setText("Achivement_Unlock", w.store.getText("Achivement_Unlock", ""));
  again.startHome();
  again.tap(kTabs + "Tab_Achievements");
  again.seconds(0.5);
  // Looked at on the first showing, when the rows are built, and again after another showing,
  // because each showing refreshes the buttons and could switch this one back on.
  EXPECT_FALSE(again.button(claim).interactable) << "built inactive";
  again.tap(kTabs + "Tab_Gallery");
  again.seconds(0.5);
  again.tap(kTabs + "Tab_Achievements");
  again.seconds(0.5);
  EXPECT_FALSE(again.button(claim).interactable) << "and a showing leaves it so";
  EXPECT_EQ(again.coins(), 140);
}

// The look is tested apart from the interactable flag: a button that cannot be used must also have
// the grey picture and a faded label.
TEST(AchievementsTest, ClaimButtonsLookSwitchedOffUntilTheirGoalCanBeClaimed) {
  ProgWorld w;
  w.store.setInt("Slime_Create", 1);  // the first goal is reached, the 5-slime one is not
  w.startHome();
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  auto face = [&](const char* goal) {
    return w.at(kList + goal + "/Claim").getComponent<eng::Image>()->sprite->name;
  };
  auto labelAlpha = [&](const char* goal) {
    return w.at(kList + goal + "/Claim/Text").getComponent<eng::Text>()->color.a;
  };
  EXPECT_EQ(face("Goal_1"), "ui/button_mint");
  EXPECT_FLOAT_EQ(labelAlpha("Goal_1"), 1);
  EXPECT_EQ(face("Goal_2"), "ui/button_grey") << "0 of 5: nothing to claim yet";
  EXPECT_LT(labelAlpha("Goal_2"), 0.7f);
  w.tap(kList + "Goal_1/Claim");
  // One frame for the button to take on its new look after the claim.
  w.frame();
  EXPECT_EQ(face("Goal_1"), "ui/button_grey") << "claimed: off for good";
}

TEST(AchievementsTest, CountersRaisedWhileThePanelIsHiddenShowOnTheNextShowing) {
  ProgWorld w;
  w.store.setInt("Slime_Unlock", 0);
  w.startHome();
  const std::string unlock1 = kList + "Goal_4/Claim";
  const std::string create1 = kList + "Goal_1/Claim";
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  EXPECT_FALSE(w.button(unlock1).interactable);
  w.tap(kTabs + "Tab_Gallery");
  w.seconds(0.5);

  // Other screens report progress through these two calls. The stored counts change at once, but
  // the buttons wait for the next showing, when the panel compares its goals again.
  game::addSlimeUnlocked(w.world);  // a type bought in the unlock shop
  game::addSlimeCreated(w.world);   // a creation saved
  EXPECT_EQ(w.store.getInt("Slime_Unlock", -1), 1);
  EXPECT_EQ(w.store.getInt("Slime_Create", -1), 1);
  EXPECT_FALSE(w.button(unlock1).interactable) << "not before the panel shows";

  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  EXPECT_TRUE(w.button(unlock1).interactable);
  EXPECT_TRUE(w.button(create1).interactable);
  // The unlocked count is 1 and this goal's threshold is 2, so it takes the two further unlocks
  // below to make 3 > 2.
  EXPECT_FALSE(w.button(kList + "Goal_5/Claim").interactable) << "3 types not reached";

  std::vector<int> gemEvents;
  w.gameMng().m_gameEvent->Event_GemChange += [&](int n) { gemEvents.push_back(n); };
  game::addSlimeUnlocked(w.world);
  game::addSlimeUnlocked(w.world);
  w.tap(kTabs + "Tab_Gallery");
  w.seconds(0.5);
  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  w.tap(kList + "Goal_5/Claim");  // 3 types: 5 gems
  // There were no gems before, so the balance sent by the event and the stored one are both 5.
  EXPECT_EQ(gemEvents, (std::vector<int>{5}));
  EXPECT_EQ(w.store.getInt("Key_Gem", 0), 5);
}

// Starts at 297.5 s, just under the 300 s goal, so a few seconds of play are enough to cross it.
TEST(AchievementsTest, PlayTimeAccumulatesOnThePlayScreenAndReachesTheTimeGoal) {
  ProgWorld w;
  w.store.setReal("Time_Play", 297.5);
  w.startHome();
  ArchivementUI& a = *w.gameMng().m_achivement;
  EXPECT_DOUBLE_EQ(a.m_TimePlay, 297.5);

  w.seconds(2);
  EXPECT_DOUBLE_EQ(w.store.getReal("Time_Play", 0), 297.5) << "the home screen is not play time";

  // Reports the play screen as shown without opening it, so the timing can be checked on its own.
  game::playTimeScreenShown(w.world, true);
  w.seconds(6);  // written after 5 seconds, while still playing
  // The stored time lags behind the one in memory: after 6 s the store holds 297.5 + 5 = 302.5
  // while the panel already has 303.5. The tolerance allows for a few frames either way.
  EXPECT_NEAR(w.store.getReal("Time_Play", 0), 302.5, 0.05);
  EXPECT_NEAR(a.m_TimePlay, 303.5, 0.05);
  game::playTimeScreenShown(w.world, false);
  w.frame();
  // Closing writes the second that was still outstanding, so no play time is lost between the
  // regular writes.
  EXPECT_NEAR(w.store.getReal("Time_Play", 0), 303.5, 0.05) << "written when the play screen closes";
  w.seconds(3);
  EXPECT_NEAR(w.store.getReal("Time_Play", 0), 303.5, 0.05);

  w.tap(kTabs + "Tab_Achievements");
  w.seconds(0.5);
  // 303.5 exceeds 300, while the next time goal needs more than 1800.
  EXPECT_TRUE(w.button(kList + "Goal_7/Claim").interactable) << "5 minutes passed";
  EXPECT_FALSE(w.button(kList + "Goal_8/Claim").interactable);
}

// The same counting, this time started and stopped by the real play screen, opened from the
// gallery and left with its back button.
TEST(AchievementsTest, TheTimeOnThePlayScreenCounts) {
  ProgWorld w;
  w.startHome();
  w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
  ASSERT_TRUE(w.active(test_support::kPlay));
  w.seconds(2);
  w.tap(test_support::kPlay + "/Top_Bar/BackButton");
  EXPECT_FALSE(w.active(test_support::kPlay));
  const double counted = w.store.getReal("Time_Play", 0);
  // The tolerance is wider here, since the frames spent on the taps may count as well.
  EXPECT_NEAR(counted, 2, 0.1) << "written when the play screen closes";
  w.seconds(2);
  // Compared exactly with the earlier value, because nothing may be added once the play screen is
  // closed.
  EXPECT_DOUBLE_EQ(w.store.getReal("Time_Play", 0), counted) << "the home screen is not play time";
}

}  // namespace
