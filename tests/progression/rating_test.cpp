// The rating countdown across returns to the home screen, the popup's two buttons, and the
// settings screen that opens from the home screen.
#include <gtest/gtest.h>

#include "progression/rate_popup.h"
#include "progression/setting_ui.h"
#include "tests/progression/rewards_fixture.h"

namespace {

using HomeWorld = progbtest::ProgWorld;
using hometest::kHome;

// One return from the play screen: a slime played from the gallery, then the back button.
void returnHome(HomeWorld& w) {
  w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
  const std::string back = test_support::kPlay + "/Top_Bar/BackButton";
  if (!w.active(back)) {
    ADD_FAILURE() << "the gallery's slime did not open the play screen";
    return;
  }
  w.tap(back);
}

bool popupShown(HomeWorld& w) {
  return w.ui().m_Rate_Obj && w.ui().m_Rate_Obj->activeSelf();
}

// Returns until the popup shows; how many it took (0 when it did not within `limit`).
int returnsUntilPopup(HomeWorld& w, int limit = 20) {
  for (int i = 1; i <= limit; ++i) {
    returnHome(w);
    if (popupShown(w)) return i;
  }
  return 0;
}

TEST(RatingTest, TheGapsGrowThreeEachRefusal) {
  HomeWorld w;
  w.startHome();
  EXPECT_EQ(returnsUntilPopup(w), 3) << "a fresh install asks on the third return";
  EXPECT_EQ(w.ui().m_Rate_Obj->parent(), &w.at(kHome)) << "under the home root";

  w.tap(kHome + "/Rate/Panel/CancelButton");
  EXPECT_EQ(w.store.getInt("Rate_Number_Now", -1), 5);
  EXPECT_EQ(w.store.getInt("Rate_Number_Total", -1), 8);
  w.seconds(0.5);
  EXPECT_FALSE(popupShown(w)) << "the \"Off\" animation takes it away";

  EXPECT_EQ(returnsUntilPopup(w), 5);
  w.ui().m_Rate_Obj->getComponent<game::RatePopup>()->Func_Click_Cancel();
  EXPECT_EQ(w.gameMng().m_Number_Next_Rate, 8);
  EXPECT_EQ(w.store.getInt("Rate_Number_Total", -1), 11);
  w.seconds(0.5);
  EXPECT_EQ(returnsUntilPopup(w), 8);
}

TEST(RatingTest, APendingPopupShowsOnEveryReturnUntilAnswered) {
  HomeWorld w;
  w.store.setInt("Rate_Number_Now", 0);
  w.startHome();
  for (int i = 0; i < 3; ++i) {
    w.ui().m_Rate_Obj.reset();
    returnHome(w);
    ASSERT_TRUE(w.ui().m_Rate_Obj);
    w.ui().m_Rate_Obj->setActive(false);  // closed some other way, not answered
  }
  returnHome(w);
  EXPECT_TRUE(popupShown(w));
}

TEST(RatingTest, RatingEndsTheRequestsForGood) {
  HomeWorld w;
  w.startHome();
  EXPECT_EQ(returnsUntilPopup(w), 3);
  w.tap(kHome + "/Rate/Panel/RateButton");
  EXPECT_FALSE(popupShown(w)) << "hidden at once";
  EXPECT_EQ(w.store.getInt("Rate_Complete", -1), 1);
  EXPECT_TRUE(w.gameMng().m_Is_Rated);
  EXPECT_EQ(w.urls.opened(), (std::vector<std::string>{"https://example.com/slimetoy"}));
  EXPECT_EQ(returnsUntilPopup(w, 30), 0);
}

TEST(SettingUITest, OpensOnceRatesAndClosesWithItsAnimation) {
  HomeWorld w;
  w.startHome();
  w.tap(kHome + "/Top_Bar/SettingButton");
  eng::GameObject& screen = w.at("UI/Setting_UI");
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_EQ(screen.siblingIndex(), w.at("UI").childCount() - 1) << "on top";
  EXPECT_FALSE(w.nativeAdPanelShown());

  w.tap("UI/Setting_UI/Panel/RateButton");
  EXPECT_EQ(w.store.getInt("Rate_Complete", -1), 1);
  EXPECT_TRUE(w.gameMng().m_Is_Rated);
  EXPECT_EQ(w.urls.opened().size(), 1u);

  w.tap("UI/Setting_UI/Panel/BackButton");
  EXPECT_TRUE(w.nativeAdPanelShown());
  EXPECT_TRUE(w.animator("UI/Setting_UI").isInState("End"));
  w.seconds(0.5);
  EXPECT_FALSE(screen.activeSelf());

  w.tap(kHome + "/Top_Bar/SettingButton");
  EXPECT_EQ(w.start().m_Obj_Setting.get(), &screen) << "shown again, not made again";
  EXPECT_TRUE(screen.activeSelf());

  // Rated from the settings before the popup ever showed: it never shows.
  w.tap("UI/Setting_UI/Panel/BackButton");
  w.seconds(0.5);
  EXPECT_EQ(returnsUntilPopup(w, 30), 0);
}

TEST(SettingUITest, WithoutAStorePageTheRatingStillCounts) {
  HomeWorld w;
  w.settings.set("store_page_url", std::string());
  w.startHome();
  w.tap(kHome + "/Top_Bar/SettingButton");
  w.tap("UI/Setting_UI/Panel/RateButton");
  EXPECT_TRUE(w.urls.requested().empty());
  EXPECT_EQ(w.store.getInt("Rate_Complete", -1), 1);
}

}  // namespace
