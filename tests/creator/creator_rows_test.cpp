// The creator's choice rows and full lists, on the screen the DIY list's create cell opens: what
// is offered, buying with coins, the rows catching up with unlocks, recolourable decorations and
// their palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/creator/creator_fixture.h"

namespace creatortest {
namespace {

constexpr size_t kMint = 8;       // a locked colour, 150 coins
constexpr size_t kStars = 1;      // an unlocked recolourable decoration
constexpr size_t kSprinkles = 3;  // an unlocked plain decoration
constexpr size_t kConfetti = 4;   // a locked plain decoration, 150 coins

// The creator at the colour step (type chosen, push done) with `coins` coins.
void toColourStep(CreatorWorld& w, int coins) {
  w.store.setInt("Key_Coin", coins);
  w.start();
  w.open();
  w.chooseType();
  w.push();
}

bool hasPriceTag(eng::GameObject& colourItem) {
  return colourItem.child(0)->child(1)->activeSelf();
}

TEST(CreatorRows, EveryTypeColourAndDecorationIsOffered) {
  CreatorWorld w;
  w.start();
  w.open();
  game::CreateSlimeCanvas& c = w.canvas();
  ASSERT_EQ(c.m_Trans_Content_Colors->childCount(), w.data().m_list_colorDatas_Default.size());
  ASSERT_EQ(c.m_Trans_Content_Decorations->childCount(), w.data().m_list_decorationDatas_Default.size());
  // Colour 0 is the no-colour item; a locked colour shows its price and hides its name.
  eng::GameObject& none = w.item(c.m_Trans_Content_Colors, 0);
  EXPECT_FALSE(none.child(0)->activeSelf());
  EXPECT_TRUE(none.child(2)->activeSelf());
  EXPECT_FALSE(none.getComponent<eng::Image>()->enabled());
  EXPECT_EQ(none.child(1)->getComponent<eng::Text>()->text,
            w.data().m_list_colorDatas_Default[0].m_nameColor);
  EXPECT_TRUE(none.child(1)->activeSelf());
  eng::GameObject& mint = w.item(c.m_Trans_Content_Colors, kMint);
  EXPECT_TRUE(hasPriceTag(mint));
  EXPECT_EQ(mint.child(0)->child(1)->getComponentInChildren<eng::Text>(true)->text, "150");
  EXPECT_FALSE(mint.child(1)->activeSelf());
  EXPECT_FALSE(hasPriceTag(w.item(c.m_Trans_Content_Colors, 1)));
  // Decoration 0 is the no-decoration item; a locked one keeps its price tag.
  eng::GameObject& noDeco = w.item(c.m_Trans_Content_Decorations, 0);
  EXPECT_FALSE(noDeco.child(0)->activeSelf());
  EXPECT_TRUE(noDeco.child(2)->activeSelf());
  EXPECT_TRUE(w.item(c.m_Trans_Content_Decorations, kConfetti).child(3)->activeSelf());
  EXPECT_FALSE(w.item(c.m_Trans_Content_Decorations, kSprinkles).child(3)->activeSelf());
  // Every type, unlocked in the gallery or not, is in the type row.
  EXPECT_EQ(c.m_Trans_Content_Slime_Type->childCount(), w.data().m_list_slimeDatas_Default.size());
}

TEST(CreatorRows, BuyingInTheRowLeavesTheColourStepOpen) {
  CreatorWorld w;
  toColourStep(w, 150);
  game::CreateSlimeCanvas& c = w.canvas();
  eng::GameObject& mint = w.item(c.m_Trans_Content_Colors, kMint);
  w.click(mint);
  EXPECT_EQ(w.data().m_Number_Coin, 0);
  EXPECT_TRUE(game::creator::inList(w.data().m_lise_Color_Unlock, "Mint"));
  EXPECT_FALSE(w.stage().m_isChangeColor);
  EXPECT_TRUE(w.shown("Bottom/ColorRow"));
  EXPECT_FALSE(hasPriceTag(mint));
  EXPECT_TRUE(mint.child(1)->activeSelf());
  EXPECT_EQ(c.m_List_Number_Color_Change, std::vector<std::string>{"8:8"});
  // Tapped again, it is used.
  w.click(mint);
  EXPECT_TRUE(w.stage().m_isChangeColor);
  EXPECT_EQ(w.stage().m_Color_Select, w.data().m_list_colorDatas_Default[kMint].m_color);
}

TEST(CreatorRows, BuyingInTheFullListStartsTheBlend) {
  CreatorWorld w;
  toColourStep(w, 150);
  game::CreateSlimeCanvas& c = w.canvas();
  w.openFullList("Color");
  w.clickItem(c.m_Trans_Content_Colors_Vertical, kMint);
  EXPECT_EQ(w.data().m_Number_Coin, 0);
  EXPECT_TRUE(w.stage().m_isChangeColor);
  EXPECT_FALSE(w.shown("ColorList"));
  EXPECT_FALSE(w.shown("Bottom/ColorRow"));
  EXPECT_TRUE(c.m_List_Number_Color_Change.empty());
}

TEST(CreatorRows, TooFewCoinsBuysNothing) {
  CreatorWorld w;
  toColourStep(w, 149);
  game::CreateSlimeCanvas& c = w.canvas();
  w.clickItem(c.m_Trans_Content_Colors, kMint);
  w.clickItem(c.m_Trans_Content_Decorations, kConfetti);
  EXPECT_EQ(w.data().m_Number_Coin, 149);
  EXPECT_FALSE(game::creator::inList(w.data().m_lise_Color_Unlock, "Mint"));
  EXPECT_FALSE(game::creator::inList(w.data().m_lise_Decoration_Unlock, "Confetti"));
  EXPECT_FALSE(w.stage().m_isChangeColor);
  EXPECT_TRUE(hasPriceTag(w.item(c.m_Trans_Content_Colors, kMint)));
  EXPECT_TRUE(c.m_List_Number_Color_Change.empty());
}

TEST(CreatorRows, UnlocksFromElsewhereShowOnTheNextOpening) {
  CreatorWorld w;
  toColourStep(w, 500);
  game::CreateSlimeCanvas& c = w.canvas();
  w.tapItem(c.m_Trans_Content_Colors, 0);                 // no colour: on to the decorations
  w.clickItem(c.m_Trans_Content_Decorations, kConfetti);  // bought in the creator
  ASSERT_EQ(c.m_List_Number_Decoration_Change.size(), 1u);
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.frames(2);
  w.data().Func_Unlock_Color("Mint");  // bought in the shop meanwhile

  w.open();
  EXPECT_TRUE(c.m_List_Number_Decoration_Change.empty());
  eng::GameObject& mint = w.item(c.m_Trans_Content_Colors, kMint);
  EXPECT_FALSE(hasPriceTag(mint));
  EXPECT_TRUE(mint.child(1)->activeSelf());
  EXPECT_FALSE(w.item(c.m_Trans_Content_Decorations, kConfetti).child(3)->activeSelf());
  EXPECT_EQ(w.data().m_Number_Coin, 350);

  w.chooseType();
  w.push();
  w.click(mint);  // used at once: it is the player's now
  EXPECT_TRUE(w.stage().m_isChangeColor);
  EXPECT_EQ(w.data().m_Number_Coin, 350);
  w.blend();
  w.clickItem(c.m_Trans_Content_Decorations, kConfetti);  // re-bound: used, not bought again
  EXPECT_TRUE(w.stage().m_isBlendModel);
  EXPECT_EQ(w.data().m_Number_Coin, 350);
}

TEST(CreatorRows, RecolourablePreviewsTakeOnePaletteFromItsThirdColour) {
  CreatorWorld w;
  w.start();
  w.open();
  game::CreateSlimeCanvas& c = w.canvas();
  ASSERT_EQ(c.m_ListColorWhite.size(), 3u);
  EXPECT_EQ(c.m_ListColorWhite[0].color_1, eng::Color::rgb255(235, 28, 34));
  EXPECT_EQ(c.m_ListColorWhite[2].color_3, eng::Color::rgb255(108, 10, 193));
  eng::GameObject& previews = *w.item(c.m_Trans_Content_Decorations, kStars).child(0);
  ASSERT_EQ(previews.childCount(), 3u);
  std::vector<eng::Color> got;
  for (size_t k = 0; k < 3; ++k) got.push_back(previews.child(k)->getComponent<eng::Image>()->color);
  bool matched = std::any_of(c.m_ListColorWhite.begin(), c.m_ListColorWhite.end(), [&](const auto& p) {
    return got == std::vector<eng::Color>{p.color_3, p.color_1, p.color_2};
  });
  EXPECT_TRUE(matched);
  // A plain decoration's previews stay white; each preview turns by 0..180 degrees.
  eng::GameObject& plain = *w.item(c.m_Trans_Content_Decorations, kSprinkles).child(0);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(plain.child(k)->getComponent<eng::Image>()->color, eng::Color::white());
    EXPECT_EQ(plain.child(k)->getComponent<eng::Image>()->sprite,
              w.data().m_list_decorationDatas_Default[kSprinkles].m_sprite);
  }
}

TEST(CreatorRows, ARecolourableDecorationWaitsForAPaletteAndOk) {
  CreatorWorld w;
  toColourStep(w, 0);
  game::CreateSlimeCanvas& c = w.canvas();
  w.tapItem(c.m_Trans_Content_Colors, 0);
  w.clickItem(c.m_Trans_Content_Decorations, kStars);
  const auto& stars = w.data().m_list_decorationDatas_Default[kStars];
  EXPECT_TRUE(w.shown("Color_Decoration"));
  EXPECT_FALSE(w.stage().m_isBlendModel);
  EXPECT_FALSE(c.isColor);
  EXPECT_EQ(c.m_nameDecoration, stars.m_sprite->name);
  EXPECT_EQ(w.stage().m_paintDecal->texture, stars.m_Texture);
  // The panel handed its default palette over when it showed.
  const game::ButtonColorDecoration& palette = w.defaultPalette();
  EXPECT_EQ(c.m_color_1(), palette.m_Color_1);
  EXPECT_EQ(c.m_color_3(), palette.m_Color_3);

  w.tap(kCreator + "/Color_Decoration/Panel/OkButton");
  EXPECT_TRUE(c.isColor);
  EXPECT_TRUE(w.stage().m_isBlendModel);
  EXPECT_FALSE(w.shown("Color_Decoration"));
  EXPECT_FALSE(w.shown("Bottom/DecorationRow"));
  for (size_t k = 0; k < w.model().childCount(); ++k) {
    eng::Color got = w.decoration(k).color;
    EXPECT_TRUE(got == palette.m_Color_1 || got == palette.m_Color_2 || got == palette.m_Color_3);
  }

  // The next creation starts with the brush the scene set up, not this decoration's stamp.
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.frames(2);
  w.open();
  EXPECT_NE(w.stage().m_paintDecal->texture, stars.m_Texture);
  EXPECT_EQ(w.stage().m_paintDecal->gradient.evaluate(0.5f), eng::Color::white());
}

TEST(CreatorRows, APlainDecorationBlendsAtOnceWithAWhiteBrush) {
  CreatorWorld w;
  toColourStep(w, 0);
  game::CreateSlimeCanvas& c = w.canvas();
  w.tapItem(c.m_Trans_Content_Colors, 0);
  w.stage().m_paintDecal->gradient = eng::Gradient::solid(eng::Color::black());
  w.clickItem(c.m_Trans_Content_Decorations, kSprinkles);
  EXPECT_FALSE(c.isColor);
  EXPECT_TRUE(w.stage().m_isBlendModel);
  EXPECT_FALSE(w.shown("Color_Decoration"));
  EXPECT_EQ(w.stage().m_paintDecal->gradient.evaluate(0.5f), eng::Color::white());
}

TEST(CreatorRows, NoDecorationGoesStraightToNaming) {
  CreatorWorld w;
  toColourStep(w, 0);
  game::CreateSlimeCanvas& c = w.canvas();
  w.tapItem(c.m_Trans_Content_Colors, 0);
  w.tapItem(c.m_Trans_Content_Decorations, 0);
  EXPECT_EQ(c.m_nameDecoration, "None");
  EXPECT_FALSE(w.stage().m_isBlendModel);
  EXPECT_TRUE(w.shown("Naming"));
}

// The first item of each full list is the way out without a colour or a decoration, as in
// the rows: named like colour 0, and a finger on it works.
TEST(CreatorRows, TheFullListsNoColourAndNoDecorationItemsTakeAFinger) {
  CreatorWorld w;
  toColourStep(w, 0);
  game::CreateSlimeCanvas& c = w.canvas();
  w.openFullList("Color");
  eng::GameObject& none = w.item(c.m_Trans_Content_Colors_Vertical, 0);
  EXPECT_EQ(none.child(1)->getComponent<eng::Text>()->text,
            w.data().m_list_colorDatas_Default[0].m_nameColor);
  w.tapItem(c.m_Trans_Content_Colors_Vertical, 0);
  EXPECT_FALSE(w.shown("ColorList"));
  EXPECT_TRUE(w.shown("Bottom/DecorationRow"));
  EXPECT_FALSE(w.stage().m_isChangeColor);

  w.openFullList("Decoration");
  w.tapItem(c.m_Trans_Content_Decoration_Vertical, 0);
  EXPECT_EQ(c.m_nameDecoration, "None");
  EXPECT_TRUE(w.shown("Naming"));
  EXPECT_FALSE(w.shown("DecorationList"));
}

// The "All" buttons stand beside their rows, so every item of a row can be scrolled into sight
// and tapped without the button in the way.
TEST(CreatorRows, TheAllButtonsCoverNoItem) {
  CreatorWorld w;
  toColourStep(w, 0);
  game::CreateSlimeCanvas& c = w.canvas();
  // The button's left edge is right of the row's scrolling window.
  auto besideRow = [&](const std::string& row) {
    std::optional<eng::Rect> view = w.world.inspector().screenRect(w.screen("Bottom/" + row));
    std::optional<eng::Rect> all = w.world.inspector().screenRect(w.screen("Bottom/" + row + "_AllButton"));
    return view && all && all->x >= view->x + view->w;
  };
  EXPECT_TRUE(besideRow("ColorRow"));
  w.tapItem(c.m_Trans_Content_Colors, 0);
  EXPECT_TRUE(besideRow("DecorationRow"));
  // The fourth decoration, half under the button before, is chosen with a finger.
  w.tapItem(c.m_Trans_Content_Decorations, kSprinkles);
  EXPECT_TRUE(w.stage().m_isBlendModel);
  EXPECT_FALSE(w.shown("DecorationList"));
}

}  // namespace
}  // namespace creatortest
