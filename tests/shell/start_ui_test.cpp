// The home screen: counters following the event hub, and the bottom tabs sliding between the
// panels in the direction of their order.
#include <gtest/gtest.h>

#include "tests/shell/home_fixture.h"

namespace {

using hometest::HomeWorld;
using hometest::kPanels;
using hometest::kTabs;

// Both arrays share one index, 0 for the gallery up to 3 for the achievements. The tint helpers
// and the Switch cases use it too, so the arrays must stay parallel and in the panels' order, or
// the expected slide directions no longer fit.
const char* kPanelNames[] = {"Gallery", "DIY", "Shop", "Achievements"};
const char* kTabNames[] = {"Tab_Gallery", "Tab_DIY", "Tab_Shop", "Tab_Achievements"};

eng::Color iconTint(HomeWorld& w, int tab) {
  return w.at(kTabs + kTabNames[tab] + "/Icon").getComponent<eng::Image>()->color;
}
eng::Color labelTint(HomeWorld& w, int tab) {
  return w.at(kTabs + kTabNames[tab] + "/Label").getComponent<eng::Text>()->color;
}
// Tint of an unselected tab's icon and label: 115/255 in each colour channel, fully opaque.
const eng::Color kGrey{0.4509804f, 0.4509804f, 0.4509804f, 1};

TEST(StartUITest, CountersShowTheBalancesAndFollowTheHub) {
  HomeWorld w;
  w.store.setInt("Key_Coin", 12);
  w.store.setInt("Key_Gem", 3);
  w.startHome();
  // Read through lambdas so that each check looks up the label's current text, not a copy taken
  // before the balance changed.
  auto coin = [&] {
    return w.at("UI/Main_Canvas/Coin-Gem/CoinCounter/Text").getComponent<eng::Text>()->text;
  };
  auto gem = [&] { return w.at("UI/Main_Canvas/Coin-Gem/GemCounter/Text").getComponent<eng::Text>()->text; };
  EXPECT_EQ(coin(), "12");
  EXPECT_EQ(gem(), "3");
  EXPECT_EQ(w.start().m_Obj_nowSlider.get(), &w.at(kPanels + "Gallery")) << "the gallery is the first panel";

  // The two counters change by different routes. The hub is told the new coin balance outright, so
  // 140 replaces 12, while the data store is given an amount to add, so 3 gems become 10.
  w.gameMng().m_gameEvent->Event_CoinChange.invoke(140);
  w.data().Func_Add_Coin_Or_Gem(false, 7);
  EXPECT_EQ(coin(), "140");
  EXPECT_EQ(gem(), "10");
  EXPECT_EQ(w.store.getInt("Key_Coin", -1), 140) << "the store's handler ran first";
}

// One tab change, with panels given by index. Going to a higher index, the old panel leaves to the
// left and the new one enters from the right; going to a lower index mirrors both.
struct Switch {
  int from, to;
  const char* off;  // fired on the panel that leaves
  const char* on;   // fired on the panel that comes
};

class PanelSwitchTest : public ::testing::TestWithParam<Switch> {};

TEST_P(PanelSwitchTest, SlidesInTheDirectionOfThePanelOrder) {
  const Switch s = GetParam();
  HomeWorld w;
  w.startHome();
  // The home screen starts on panel 0, so any other starting panel is reached by a tap first. The
  // half second lets that slide end, so the states checked later belong to the second tap alone.
  if (s.from != 0) {
    w.tap(kTabs + kTabNames[s.from]);
    w.seconds(0.5);
  }
  ASSERT_TRUE(w.at(kPanels + kPanelNames[s.from]).activeSelf());

  w.tap(kTabs + kTabNames[s.to]);
  // Checked before any more time is run, while both panels are still in their slide states.
  EXPECT_TRUE(w.animator(kPanels + kPanelNames[s.from]).isInState(s.off));
  EXPECT_TRUE(w.animator(kPanels + kPanelNames[s.to]).isInState(s.on));
  EXPECT_TRUE(w.at(kTabs + kTabNames[s.to] + "/Highlight").activeSelf());
  EXPECT_FALSE(w.at(kTabs + kTabNames[s.from] + "/Highlight").activeSelf());
  EXPECT_EQ(iconTint(w, s.to), eng::Color::white());
  EXPECT_EQ(labelTint(w, s.to), eng::Color::white());
  EXPECT_EQ(iconTint(w, s.from), kGrey);
  EXPECT_EQ(labelTint(w, s.from), kGrey);
  EXPECT_EQ(w.start().m_now_Trans.get(), &w.at(kTabs + kTabNames[s.to]));

  // The leaving panel ends hidden; the new one rests where the panels sit, fully shown.
  w.seconds(0.5);
  EXPECT_FALSE(w.at(kPanels + kPanelNames[s.from]).activeSelf());
  eng::GameObject& shown = w.at(kPanels + kPanelNames[s.to]);
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FLOAT_EQ(shown.transform().rect->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(shown.getComponent<eng::FadeGroup>()->alphaValue, 1);
  EXPECT_EQ(w.start().m_Obj_nowSlider.get(), &shown);
}

// Each direction has two cases, with jumps of one to three panels, showing that the order decides
// the direction and the distance does not.
INSTANTIATE_TEST_SUITE_P(Tabs, PanelSwitchTest,
                         ::testing::Values(Switch{0, 1, "Off-Left", "On-Right"},
                                           Switch{0, 3, "Off-Left", "On-Right"},
                                           Switch{2, 0, "Off-Right", "On-Left"},
                                           Switch{3, 1, "Off-Right", "On-Left"}));

TEST(StartUITest, TheTabOfTheShownPanelChangesNothing) {
  HomeWorld w;
  w.startHome();
  w.tap(kTabs + std::string("Tab_Shop"));
  w.seconds(0.5);
  // Taken once the shop is settled, so a second tap that recoloured either tab would show up as a
  // difference.
  const eng::Color shopIcon = iconTint(w, 2), galleryIcon = iconTint(w, 0);

  w.tap(kTabs + std::string("Tab_Shop"));
  EXPECT_TRUE(w.animator(kPanels + "Shop").isInState("Idle")) << "no animation";
  EXPECT_TRUE(w.at(kTabs + "Tab_Shop/Highlight").activeSelf());
  EXPECT_EQ(iconTint(w, 2), shopIcon);
  EXPECT_EQ(iconTint(w, 0), galleryIcon);
  EXPECT_FALSE(w.at(kPanels + "Gallery").activeSelf());
}

TEST(StartUITest, APanelShownAgainSlidesBackInFromItsRestingPlace) {
  // Gallery -> DIY -> Gallery: the gallery left to the left, hidden at -1440, and comes back
  // from the left to 0.
  HomeWorld w;
  w.startHome();
  w.tap(kTabs + std::string("Tab_DIY"));
  w.seconds(0.5);
  w.tap(kTabs + std::string("Tab_Gallery"));
  eng::GameObject& gallery = w.at(kPanels + "Gallery");
  EXPECT_TRUE(w.animator(kPanels + "Gallery").isInState("On-Left"));
  // The bound is looser than the resting place at -1440, which leaves room for movement already
  // made when the position is read.
  EXPECT_LT(gallery.transform().rect->anchoredPosition.x, -1000) << "enters from the left edge";
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(gallery.transform().rect->anchoredPosition.x, 0);
  EXPECT_FALSE(w.at(kPanels + "DIY").activeSelf());
}

}  // namespace
