#pragma once
// The whole game (tests/support/game_world.h) with the creator opened the way a player opens
// it: the home screen, the DIY tab, then the DIY list's create cell. The real
// "Create_Slime_Canvas" with its rows, panels and palette, and the real creator stage
// ("CreateSlime" with its model "Slime_Create"). Pictures are 32 pixels a side, so the tests
// stay quick; they go to the world's temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game_data_mng.h"
#include "creator/color_decoration_ui.h"
#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/creator_util.h"
#include "creator/done_create_ui.h"
#include "creator/notice_create.h"
#include "creator/slime_create.h"
#include "platform/anim/animator.h"
#include "platform/paint/paint.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/scroll_view.h"
#include "play/mesh_deformer.h"
#include "play/slime_sellect.h"
#include "play/ui_color_decoration.h"
#include "saved/diy_sime_ui.h"
#include "tests/support/game_world.h"

namespace creatortest {

inline const std::string kCreator = "Canvas_All/Create_Slime_Canvas";
inline const std::string kCreateCell =
    test_support::kPanels + "DIY/Scroll View/Viewport/Content/Row_0/Item_Diy_0/Create";

inline test_support::GameWorld::Setup creatorSetup() {
  test_support::GameWorld::Setup s;
  s.settings = {"paint_texture_size=32"};
  return s;
}

struct CreatorWorld : test_support::GameWorld {
  CreatorWorld() : GameWorld(creatorSetup()) {}

  // The home screen with the splash gone, then the DIY tab.
  void start() {
    startHome();
    tap(test_support::kTabs + "Tab_DIY");
    frames(30);
  }
  // The DIY list's create cell: creator mode, then the creator screen once the home screen has
  // gone, so a finger reaches the slime.
  void open() {
    tap(kCreateCell);
    ASSERT_GE(framesUntil([&] { return active(kCreator) && !active(test_support::kHome); }), 0)
        << "the create cell opens the creator";
  }

  game::CreateSlimeCanvas& canvas() {
    return *ui().m_Obj_CreateSlimeMenu->getComponent<game::CreateSlimeCanvas>();
  }
  eng::GameObject& stageObject() { return *gameMng().m_CreateSlime_Obj; }
  game::CreateSlime& stage() { return *stageObject().getComponent<game::CreateSlime>(); }
  eng::GameObject& model() { return *stage().m_Obj_Slime; }
  // An object of the creator screen, by its path under the screen's root.
  eng::GameObject& screen(const std::string& path) { return at(kCreator + "/" + path); }
  bool shown(const std::string& path) { return active(kCreator + "/" + path); }
  std::string screenText(const std::string& path) { return text(kCreator + "/" + path); }
  eng::GameObject& item(const eng::Ref& content, size_t i) { return *content->child(i); }
  void click(eng::GameObject& o) {
    ASSERT_TRUE(o.getComponent<eng::Button>()) << o.name << " is not a button";
    o.getComponent<eng::Button>()->onClick.invoke();
  }
  void click(const std::string& path) { click(screen(path)); }
  // Runs the item's tap handlers without a finger (for items scrolled out of sight).
  void clickItem(const eng::Ref& content, size_t i) { click(item(content, i)); }
  // A finger on the item, as a player taps it: the row or list scrolls until the item is wholly
  // in sight, then the hit test has to find it.
  void tapItem(const eng::Ref& content, size_t i) {
    eng::GameObject& o = item(content, i);
    eng::GameObject& view = *content->parent();
    auto* scroll = view.getComponent<eng::ScrollView>();
    for (int k = 0; scroll && k <= 20 && !wholly(o, view); ++k) {
      if (scroll->horizontal)
        scroll->setHorizontalNormalizedPosition(float(k) / 20);
      else
        scroll->setVerticalNormalizedPosition(1 - float(k) / 20);
      frame();
    }
    ASSERT_TRUE(wholly(o, view)) << world.pathOf(o) << " cannot be scrolled into sight";
    tap(o);
  }
  // The full list of "Color" or "Decoration" through the "All" button beside its row.
  void openFullList(const std::string& kind) {
    tap(kCreator + "/Bottom/" + kind + "Row_AllButton");
    ASSERT_TRUE(shown(kind + "List")) << "the All button opens the full list";
  }
  // Whether the object's rectangle lies inside the other's on the screen.
  bool wholly(eng::GameObject& o, eng::GameObject& view) {
    std::optional<eng::Rect> a = world.inspector().screenRect(o), b = world.inspector().screenRect(view);
    return a && b && a->x >= b->x && a->y >= b->y && a->x + a->w <= b->x + b->w && a->y + a->h <= b->y + b->h;
  }

  // The notice panel's switch animation runs to its end.
  void settleNotice() {
    // Returns at once when nothing is switching. After 120 frames it gives up without a failure,
    // so a notice that is stuck shows up only in the caller's next check.
    for (int i = 0; i < 120 && !canvas().Is_Done_Change_UI(); ++i) frame();
  }

  // ---- the finger on the slime ----
  eng::Vec2 slimePoint() {
    eng::Vec3 p = eng::Camera::main(world)->worldToScreenPoint(model().transform().position());
    return {p.x, p.y};
  }
  void press() { world.input().queuePointerDown(0, slimePoint()); }
  void release() {
    world.input().queuePointerUp(0);
    frame();
  }
  // Holds the finger on the slime for `seconds` in frames of `dt` seconds, then lifts it.
  void hold(double seconds, double dt = 1.0 / 60) {
    press();
    for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) world.runFrame(dt);
    release();
  }
  std::string handleText() { return screenText("Push_Process/Process/Handle Slide Area/Handle/Text"); }
  std::string topText() { return canvas().m_Text_Top_Infor->text; }
  float depth() { return model().transform().localPosition.z; }
  eng::Color modelColor() { return model().getComponent<eng::MeshRenderer>()->materialInstance()->color; }
  eng::SpriteRenderer& decoration(size_t k) { return *game::creator::decorationPicture(model().child(k)); }

  // ---- walking through the steps ----
  void chooseType(size_t i = 0) { clickItem(canvas().m_Trans_Content_Slime_Type, i); }
  // The four push segments, lifting the finger between them.
  void push() {
    for (int k = 0; k < 4; ++k) {
      settleNotice();
      hold(2.1);
    }
  }
  void blend() { hold(4.2); }
  std::string entryTop(int k) {
    return canvas().m_slimeText->m_textSlimeTypes[0].m_slimeText[size_t(k)].m_Text_Top;
  }
  std::string entryBot(int k) {
    return canvas().m_slimeText->m_textSlimeTypes[0].m_slimeText[size_t(k)].m_Text_Bot;
  }
  std::string noticeLine2() { return canvas().m_Text_Notice_2->text; }
  // The palette panel's default button (its colours go to the creator when the panel shows).
  const game::ButtonColorDecoration& defaultPalette() {
    return *canvas().m_colorDecoration->m_buttonColorDecorationDefault;
  }
};

}  // namespace creatortest
