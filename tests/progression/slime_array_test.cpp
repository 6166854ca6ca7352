// The slime array screen: made from its template on the first opening, rows of two, balances
// that follow every change, and a tap that gives the slime the type's material and plays it.
#include <gtest/gtest.h>

#include "content/home/ui_art.h"
#include "core/game_data_mng.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_mask.h"
#include "play/slime_sellect.h"
#include "progression/slime_array.h"
#include "tests/progression/progression_fixture.h"

namespace {

using progtest::ProgWorld;
using Rows = std::vector<std::vector<std::string>>;

const std::string kArray = "Canvas_All/Slime-Array";
const std::string kArrayList = kArray + "/Panel/Scroll View/Viewport/Content";

// Names of the entries of each row (the array's rows hold only entries).
Rows arrayRows(ProgWorld& w) {
  Rows out;
  eng::GameObject& content = w.at(kArrayList);
  for (size_t r = 0; r < content.childCount(); ++r) {
    std::vector<std::string> names;
    for (size_t e = 0; e < content.child(r)->childCount(); ++e)
      names.push_back(content.child(r)->child(e)->name);
    out.push_back(names);
  }
  return out;
}

struct ArrayWorld : ProgWorld {
  ArrayWorld() : ProgWorld({{"Free"}, {"Locked", 300, true, "gold"}, {"Video", 0, true, "video"}}) {
    store.setInt("Key_Coin", 40);
    store.setInt("Key_Gem", 3);
    startHome();
    tap(hometest::kHome + "/Top_Bar/SlimeArrayButton");
    frame();
  }
  std::string label(const char* counter) {
    return at(kArray + "/Coin-Gem/" + counter + "/Text").getComponent<eng::Text>()->text;
  }
};

TEST(SlimeArrayTest, OpensOnceWithRowsOfTwoAndTheBalances) {
  ArrayWorld w;
  eng::GameObject* screen = w.ui().m_Obj_SlimeArray.get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->parent(), w.ui().m_Canvas_All.get());
  EXPECT_EQ(arrayRows(w), (Rows{{"Free", "Locked"}, {"Video"}}));
  EXPECT_EQ(w.label("CoinCounter"), "40");
  EXPECT_EQ(w.label("GemCounter"), "3");
  for (const char* name : {"Free", "Locked", "Video"})
    EXPECT_EQ(w.at(kArrayList + "/Row_" + (name[0] == 'V' ? "2/" : "1/") + name)
                  .getComponent<eng::Image>()
                  ->sprite->name,
              std::string("slime_") + name);

  // Back: "Off" takes the screen away, the home root shows; a second opening reuses the list.
  w.tap(kArray + "/Panel/BackButton");
  w.seconds(0.5);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_TRUE(w.at(hometest::kHome).activeSelf());

  // The labels follow every change, also while the screen is hidden.
  w.data().Func_Add_Coin_Or_Gem(true, 5);
  w.data().Func_Add_Coin_Or_Gem(false, 2);
  EXPECT_EQ(w.label("CoinCounter"), "45");
  EXPECT_EQ(w.label("GemCounter"), "5");

  w.tap(hometest::kHome + "/Top_Bar/SlimeArrayButton");
  w.frame();
  EXPECT_EQ(w.ui().m_Obj_SlimeArray.get(), screen);
  EXPECT_EQ(arrayRows(w).size(), 2u);
}

TEST(SlimeArrayTest, TheBackButtonSitsInsideThePanelsRoundedShape) {
  ArrayWorld w;
  const eng::Rect panel = eng::ui::screenRect(w.at(kArray + "/Panel")).value();
  const eng::Rect back = eng::ui::screenRect(w.at(kArray + "/Panel/BackButton")).value();
  // The panel's picture is drawn stretched: its corners round by a fixed share of its size.
  const eng::Vec2 corner{panel.w * content::home::kPanelCornerFraction,
                         panel.h * content::home::kPanelCornerFraction};
  for (eng::Vec2 p : {eng::Vec2{back.x, back.y},
                      {back.x + back.w, back.y},
                      {back.x, back.y + back.h},
                      {back.x + back.w, back.y + back.h}})
    EXPECT_TRUE(eng::ui::insideRoundedRect(panel, corner, eng::RectMask::kAllCorners, p))
        << "corner " << p.x << "," << p.y << " of the back button is off the panel";
}

TEST(SlimeArrayTest, ALockedTypeCanBePickedAndSetsTheMaterial) {
  ArrayWorld w;
  game::GameMng& g = w.gameMng();
  g.m_dataSlimeNow.m_Name = "Earlier";
  w.tap(kArrayList + "/Row_1/Locked");

  ASSERT_TRUE(g.m_dataSlimeNow.m_Material);
  EXPECT_EQ(g.m_dataSlimeNow.m_Material->name, "mat_Locked");
  EXPECT_EQ(g.m_dataSlimeNow.m_Name, "Earlier") << "the name stays";
  for (const eng::Ref* slime : {&g.m_slimeSellect->m_Slime_Sphere, &g.m_slimeSellect->m_Slime_Plane}) {
    auto* renderer = (*slime)->getComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial, g.m_dataSlimeNow.m_Material);
    EXPECT_TRUE((*slime)->child(0)->activeSelf()) << "no 3D decoration";
  }
  EXPECT_TRUE(w.playScreenOpen());
  EXPECT_TRUE(w.store.getText("Key_Unlock_Slime", "").empty()) << "picking unlocks nothing";
  EXPECT_EQ(w.data().m_Number_Coin, 40);
  w.seconds(0.5);
  EXPECT_FALSE(w.ui().m_Obj_SlimeArray->activeSelf()) << "\"Off\" took the screen away";
}

}  // namespace
