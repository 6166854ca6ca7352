// The creator's palette of a recolourable decoration, as the player meets it: a recolourable
// decoration tapped at the decoration step shows the panel with the decoration's picture;
// showing already hands the default palette to the creator, and every pick follows at once.
#include <gtest/gtest.h>

#include <vector>

#include "tests/creator/creator_fixture.h"

namespace creatortest {
namespace {

constexpr size_t kStars = 1;  // an unlocked recolourable decoration

const std::string kPalette = kCreator + "/Color_Decoration/Panel";

TEST(ColorDecorationUiTest, ShowingHandsTheDefaultPaletteToTheCreatorAndEachPickFollows) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.push();
  w.tapItem(w.canvas().m_Trans_Content_Colors, 0);  // no colour
  w.clickItem(w.canvas().m_Trans_Content_Decorations, kStars);
  ASSERT_TRUE(w.shown("Color_Decoration"));

  game::CreateSlimeCanvas& c = w.canvas();
  eng::GameObject& icon = w.at(kPalette + "/Icon");
  eng::GameObject& list = w.at(kPalette + "/List_Button");
  auto colors = [&](size_t b) { return list.child(b)->getComponent<game::ButtonColorDecoration>(); };
  auto triple = [](const game::ButtonColorDecoration& b) {
    return std::vector<eng::Color>{b.m_Color_1, b.m_Color_2, b.m_Color_3};
  };
  auto handed = [&] { return std::vector<eng::Color>{c.m_color_1(), c.m_color_2(), c.m_color_3()}; };
  auto marked = [&] {
    std::vector<size_t> out;
    for (size_t b = 0; b < list.childCount(); ++b)
      if (list.child(b)->child(3)->activeSelf()) out.push_back(b);
    return out;
  };
  auto iconColor = [&](size_t k) { return icon.child(k)->child(0)->getComponent<eng::Image>()->color; };
  ASSERT_GE(list.childCount(), 2u);
  ASSERT_EQ(&w.defaultPalette(), colors(0));

  EXPECT_EQ(handed(), triple(*colors(0))) << "merely showing sets the creator's colours";
  EXPECT_EQ(marked(), (std::vector<size_t>{0}));
  EXPECT_EQ(iconColor(2), colors(0)->m_Color_3);

  // The decoration's picture on the icon and the buttons' previews, not on the marks.
  const auto sprite = w.data().m_list_decorationDatas_Default[kStars].m_sprite;
  EXPECT_EQ(icon.child(1)->child(0)->getComponent<eng::Image>()->sprite, sprite);
  EXPECT_EQ(list.child(1)->child(2)->getComponent<eng::Image>()->sprite, sprite);
  EXPECT_NE(list.child(1)->child(3)->getComponent<eng::Image>()->sprite, sprite) << "not the mark";

  w.tap(kPalette + "/List_Button/Color_1");
  EXPECT_EQ(handed(), triple(*colors(1)));
  EXPECT_EQ(marked(), (std::vector<size_t>{1}));
  EXPECT_EQ(iconColor(0), colors(1)->m_Color_1);
  EXPECT_EQ(iconColor(1), colors(1)->m_Color_2);

  w.screen("Color_Decoration").setActive(false);
  w.screen("Color_Decoration").setActive(true);
  EXPECT_EQ(handed(), triple(*colors(0))) << "every showing starts from the default";
  EXPECT_EQ(marked(), (std::vector<size_t>{0}));
}

}  // namespace
}  // namespace creatortest
