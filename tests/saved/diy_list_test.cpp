// The DIY list in the real home screen: its grid two cells a row with the create cell first,
// cards filled from the stored slimes and their pictures, new cards joining or starting rows,
// a slime without a usable picture still listed and playable on the real play screen, the
// create cell going to the creator (or staying home in a build without one), and the native-ad
// slot.
#include "saved/diy_sime_ui.h"

#include <gtest/gtest.h>

#include "platform/files/file_write.h"
#include "platform/image/jpeg.h"
#include "platform/render/mesh_renderer.h"
#include "play/mesh_deformer.h"
#include "play/slime_sellect.h"
#include "saved/diy_stored_form.h"
#include "tests/shell/home_fixture.h"

namespace {

const std::string kGrid = hometest::kPanels + "DIY/Scroll View/Viewport/Content";

struct DiyWorld : hometest::HomeWorld {
  // Stored slimes named S0, S1, ... with colours, before the game starts.
  void storeSlimes(int n, const std::string& toppings = "") {
    std::vector<std::string> names;
    std::vector<eng::Color> colors;
    for (int i = 0; i < n; ++i) {
      names.push_back("S" + std::to_string(i));
      colors.push_back({0.1f * float(i), 0.5f, 1, 1});
    }
    store.setInt("Key_Slime_Created", n);
    store.setText("DIY_Slime_Save", game::diyNamesText(names));
    store.setText("DIY_Slime_Color_Save", game::diyColorsText(colors));
    store.setText("DIY_Slime_Topping_And_Color", toppings.empty() ? std::string(size_t(n), ';') : toppings);
  }
  void writePicture(int number, int w, int h) {
    eng::Texture t;
    t.width = w;
    t.height = h;
    t.rgba.assign(size_t(w) * h * 4, 200);
    ASSERT_EQ(eng::writeFileReplacing(dataFolder.path() / (std::to_string(number) + ".jpg"),
                                      eng::encodeJpeg(t, 75)),
              "");
  }

  game::DiySimeUI& diy() { return *gameMng().m_diySlime; }
  // The DIY tab, as the player picks it.
  void openDiy() {
    tap(hometest::kTabs + "Tab_DIY");
    seconds(1);
    ASSERT_TRUE(at(hometest::kPanels + "DIY").activeInHierarchy());
  }

  // The grid's rows (children after the gap and the template), each cell as "+" (the create
  // cell) or the name on its card.
  std::vector<std::vector<std::string>> rows() {
    std::vector<std::vector<std::string>> out;
    eng::GameObject& grid = at(kGrid);
    for (size_t r = 2; r < grid.childCount(); ++r) {
      eng::GameObject& row = *grid.child(r);
      EXPECT_TRUE(row.activeSelf());
      std::vector<std::string> cells;
      for (eng::GameObject* shown : cellsOf(row)) {
        eng::GameObject& cell = *shown;
        if (cell.child(0)->activeSelf())
          cells.push_back("+");
        else if (cell.child(1)->activeSelf())
          cells.push_back(cell.child(1)->getComponentInChildren<eng::Text>(true)->text);
        else
          cells.push_back("?");
      }
      out.push_back(cells);
    }
    return out;
  }
  // A row's shown cells (each row copy also carries a hidden copy of the cell template).
  static std::vector<eng::GameObject*> cellsOf(eng::GameObject& row) {
    std::vector<eng::GameObject*> out;
    for (size_t c = 0; c < row.childCount(); ++c)
      if (row.child(c)->activeSelf()) out.push_back(row.child(c));
    return out;
  }
  eng::GameObject& card(size_t row, size_t column) {
    return *cellsOf(*at(kGrid).child(2 + row)).at(column)->child(1);
  }
  eng::RawImage& picture(eng::GameObject& cardFace) {
    return *cardFace.child(1)->child(0)->getComponent<eng::RawImage>();
  }
  // The analytics events of the DIY list: the parameters of each, in order.
  std::vector<eng::AnalyticsParams> diyEvents() {
    std::vector<eng::AnalyticsParams> out;
    for (const auto& e : analytics.sent)
      if (e.name == "DIY") out.push_back(e.params);
    return out;
  }
  std::shared_ptr<eng::Material> sphereMaterial() {
    return gameMng().m_slimeSellect->m_Slime_Sphere->getComponent<eng::MeshRenderer>()->sharedMaterial;
  }
};

using Grid = std::vector<std::vector<std::string>>;

TEST(DiyList, RowsHoldTwoCellsWithTheCreateCellFirst) {
  const Grid expected[] = {{{"+"}}, {{"+", "S0"}}, {{"+", "S0"}, {"S1"}}, {{"+", "S0"}, {"S1", "S2"}}};
  for (int n = 0; n < 4; ++n) {
    DiyWorld w;
    w.storeSlimes(n);
    w.startHome();
    EXPECT_EQ(w.diy().m_list_Slime_Save.size(), size_t(n));
    EXPECT_EQ(w.rows(), expected[n]) << n << " slimes";
    // The templates stay hidden, and so does every card's decoration overlay.
    EXPECT_FALSE(w.at(kGrid).child(1)->activeSelf());
    for (int r = 0; r < n; ++r)
      EXPECT_FALSE(w.card(size_t((r + 1) / 2), size_t((r + 1) % 2)).child(1)->child(1)->activeSelf());
  }
}

TEST(DiyList, ANewSlimeStartsARowAfterAnOddCountAndJoinsTheLastOneAfterAnEven) {
  for (int n : {1, 2}) {
    DiyWorld w;
    w.storeSlimes(n);
    w.startHome();
    w.diy().Func_Add_New_Slime("New", nullptr, {0, 0, 1, 1}, nullptr, nullptr);
    const Grid want = n == 1 ? Grid{{"+", "S0"}, {"New"}} : Grid{{"+", "S0"}, {"S1", "New"}};
    EXPECT_EQ(w.rows(), want);
    EXPECT_EQ(w.store.getText("DIY_Slime_Save", ""), n == 1 ? "S0%New" : "S0%S1%New");
    EXPECT_EQ(w.diy().m_list_Slime_Save.size(), size_t(n + 1));
  }
}

TEST(DiyList, CardsShowTheirPictureAndASlimeWithoutOneIsListedAndPlayable) {
  DiyWorld w;
  w.storeSlimes(2);
  w.writePicture(1, 40, 20);  // picture 0 is missing
  w.startHome();
  ASSERT_EQ(w.rows(), (Grid{{"+", "S0"}, {"S1"}}));
  EXPECT_FALSE(w.picture(w.card(0, 1)).texture);
  ASSERT_TRUE(w.picture(w.card(1, 0)).texture);
  EXPECT_EQ(w.picture(w.card(1, 0)).texture->width, 40);
  EXPECT_EQ(w.picture(w.card(1, 0)).texture->height, 20);
  EXPECT_EQ(w.picture(w.card(1, 0)).color, (eng::Color{0.1f, 0.5f, 1, 1}));
  w.openDiy();

  ASSERT_TRUE(w.card(0, 1).getComponent<eng::Button>()->press());
  w.frame();
  auto material = w.sphereMaterial();
  ASSERT_TRUE(material);
  EXPECT_FALSE(material->mainTexture);
  EXPECT_EQ(material->color, (eng::Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(material->textureScale, (eng::Vec2{3, 3}));
  EXPECT_TRUE(w.gameMng().m_slimeSellect->gameObject().activeSelf());
  ASSERT_TRUE(w.ui().m_Obj_PlayMenu);
  EXPECT_TRUE(w.ui().m_Obj_PlayMenu->activeSelf());
  EXPECT_FALSE(w.at(hometest::kHome).activeSelf());
  EXPECT_EQ(w.diyEvents(), (std::vector<eng::AnalyticsParams>{{{"Type", "Play DIY"}, {"Other", ""}}}));

  // Back home, the other card plays with its picture.
  w.ui().Func_Show_MainMenu();
  w.seconds(1);
  ASSERT_TRUE(w.card(1, 0).getComponent<eng::Button>()->press());
  w.frame();
  EXPECT_EQ(w.sphereMaterial()->mainTexture, w.picture(w.card(1, 0)).texture);
  EXPECT_EQ(w.diyEvents().size(), 2u);
}

TEST(DiyList, DecorationsShowOnTheCardAndOnThePlayedSlime) {
  DiyWorld w;
  // "1_1" is a decoration sprite of the catalog; slime 1 has its three colours.
  w.storeSlimes(3, "1_1:;1_1:1&0&0|0&1&0|0&0&1|;;");
  w.startHome();
  auto& first = w.diy().m_list_Slime_Save[0];
  auto& second = w.diy().m_list_Slime_Save[1];
  ASSERT_TRUE(first.m_sprite);
  EXPECT_EQ(first.m_sprite->name, "1_1");
  EXPECT_FALSE(first.m_color_Decoration_List);
  ASSERT_TRUE(second.m_color_Decoration_List);

  eng::GameObject& overlay = *w.card(1, 0).child(1)->child(1);
  ASSERT_TRUE(overlay.activeSelf());
  ASSERT_GT(overlay.childCount(), 0u);
  for (size_t i = 0; i < overlay.childCount(); ++i) {
    auto* image = overlay.child(i)->getComponent<eng::Image>();
    EXPECT_EQ(image->sprite, second.m_sprite);
    const eng::Color c = image->color;
    EXPECT_TRUE(c == eng::Color(1, 0, 0, 1) || c == eng::Color(0, 1, 0, 1) || c == eng::Color(0, 0, 1, 1));
  }
  // Without the colour list the overlay keeps its own tint.
  eng::GameObject& plain = *w.card(0, 1).child(1)->child(1);
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_EQ(plain.child(0)->getComponent<eng::Image>()->color, eng::Color::white());
  EXPECT_FALSE(w.card(1, 1).child(1)->child(1)->activeSelf());  // slime 2 has none

  // Played: a plain decoration shows untinted; a slime without one switches them off.
  auto decorations = [&] {
    game::MeshDeformer* d = w.gameMng().m_slimeSellect->m_Slime_Sphere->getComponent<game::MeshDeformer>();
    std::vector<eng::SpriteRenderer*> out;
    for (const game::Topping& t : d->m_list_Toppings) out.push_back(t.m_sprite.get());
    return out;
  };
  w.openDiy();
  ASSERT_TRUE(w.card(0, 1).getComponent<eng::Button>()->press());
  ASSERT_FALSE(decorations().empty());
  for (eng::SpriteRenderer* r : decorations()) {
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(r->sprite, first.m_sprite);
    EXPECT_EQ(r->color, eng::Color::white());
  }
  w.ui().Func_Show_MainMenu();
  w.seconds(1);
  ASSERT_TRUE(w.card(1, 1).getComponent<eng::Button>()->press());
  for (eng::SpriteRenderer* r : decorations()) EXPECT_FALSE(r->enabled());
  EXPECT_EQ(w.diyEvents().size(), 2u);
}

TEST(DiyList, SlimesPastALostCountAreKeptAndTheCountFollows) {
  DiyWorld w;
  w.storeSlimes(3);
  w.store.setInt("Key_Slime_Created", 1);
  w.startHome();
  EXPECT_EQ(w.rows(), (Grid{{"+", "S0"}, {"S1", "S2"}}));
  EXPECT_EQ(w.data().m_number_Createed, 3);
  EXPECT_EQ(w.store.getInt("Key_Slime_Created", 0), 3);
}

TEST(DiyList, TheCreateCellOpensTheCreatorInCreatorMode) {
  DiyWorld w;
  w.startHome();
  w.openDiy();
  w.tap(w.world.pathOf(*DiyWorld::cellsOf(*w.at(kGrid).child(2)).at(0)->child(0)));
  EXPECT_TRUE(w.gameMng().m_Is_Create) << "the play slime drops no toppings while creating";
  ASSERT_TRUE(w.ui().m_Obj_CreateSlimeMenu);
  EXPECT_TRUE(w.ui().m_Obj_CreateSlimeMenu->activeSelf());
}

TEST(DiyList, WithoutTheCreatorInTheBuildTheCreateCellLeavesThePlayerHome) {
  // Creator mode goes on before the creator opens, so the screen manager can take it back
  // when the creator cannot open.
  hometest::HomeOnlyBuild b;
  eng::log::Capture log;
  b.tap(hometest::kTabs + "Tab_DIY");
  b.steps(60);
  ASSERT_TRUE(DiyWorld::cellsOf(*b.at(kGrid).child(2)).at(0)->child(0)->getComponent<eng::Button>()->press());
  b.steps(1);
  EXPECT_TRUE(log.contains("\"Create_Slime_Canvas\" is not in this build"));
  EXPECT_FALSE(b.gameMng().m_Is_Create);
  EXPECT_TRUE(b.at(hometest::kHome).activeSelf());
}

TEST(DiyList, TheNativeAdSlotFollowsCoveringScreensOnlyWhenThePanelUsesIt) {
  DiyWorld w;
  w.startHome();
  eng::GameObject& slot = *w.diy().m_Obj_AdsNativePanel;
  ASSERT_TRUE(slot.activeSelf());
  game::enableDisableNativeAds(w.world, false);
  EXPECT_FALSE(slot.activeSelf());
  game::enableDisableNativeAds(w.world, true);
  EXPECT_TRUE(slot.activeSelf());
  w.diy().m_isShow = false;
  game::enableDisableNativeAds(w.world, false);
  EXPECT_TRUE(slot.activeSelf());
}

}  // namespace
