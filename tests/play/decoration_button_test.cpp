// The play screen's decoration button stays where it belongs however the player left the
// screen: with the decoration panel open, the next visit still shows the button in its place
// and the panel closed.
#include <gtest/gtest.h>

#include <optional>

#include "play/play_ui.h"
#include "tests/support/game_world.h"

namespace {

const std::string kButton = test_support::kPlay + "/Contain_All/DecorationButton";
const std::string kSlime = test_support::kGalleryList + "/Row_1/Bubblegum";

TEST(DecorationButton, LeavingWithThePanelOpenLeavesTheButtonInPlace) {
  test_support::GameWorld w;
  w.startHome();
  w.tap(kSlime);
  w.frames(30);
  const std::optional<eng::Rect> first = w.world.inspector().screenRect(w.at(kButton));
  ASSERT_TRUE(first);

  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    w.tap(kButton);  // the panel slides up
    w.seconds(1);
    ASSERT_TRUE(w.ui().m_playUi->m_isShowDecoration);
    w.tap(test_support::kPlay + "/Top_Bar/BackButton");
    w.frames(30);
    if (w.active(test_support::kHome + "/Rate")) {  // the third return home asks for a rating
      w.tap(test_support::kHome + "/Rate/Panel/CancelButton");
      w.frames(30);
    }
    w.tap(kSlime);
    w.frames(30);
    ASSERT_TRUE(w.active(kButton));
    const std::optional<eng::Rect> again = w.world.inspector().screenRect(w.at(kButton));
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->x, first->x, 0.5f);
    EXPECT_NEAR(again->y, first->y, 0.5f) << "the button moved on the return";
    EXPECT_NEAR(again->h, first->h, 0.5f);
    EXPECT_FALSE(w.ui().m_playUi->m_isShowDecoration) << "the panel starts closed";
  }
}

}  // namespace
