#pragma once
// The main scene with the creator plugged in as the game does it, a small code-built creator
// screen and item templates holding just the children the creator relies on, and a creator
// stage: a round slime model (slime layer, collider, SlimeCreate, paintable) with a few
// decoration sprites, in front of the main camera. The DIY list, the play slimes, the
// achievements and a scripted ad SDK are real; pictures go to a temporary data folder.
//
// Screen layout (paths under the creator screen root):
//   Top (m_Text_Top_Infor), Coin/Text (m_CoinObject), Hand (m_Image_Hand)
//   PushBar/Slider (m_ProCess_Image; its handle holds the step Text), BlendBar/Slider
//   Ticks/Marker_k (own Image = tick; child 0 holds the percentage Text)
//   Bottom/{TypeRow,ColorRow,DecorationRow}/Content, ColorList/Content, DecorationList/Content
//   Notice (NoticeCreate, the "Notice" animation), Done (DoneCreateUi), End/{X2Label,X2,Play}
//   Palette (ColorDecorationUi with one default palette button)
// Everything drawn sits along the top edge, so a finger in the middle of the screen reaches
// the slime, not the UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/home/screen_anims.h"
#include "content/play/play_content.h"
#include "core/game_data_mng.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/creator_plug.h"
#include "creator/creator_util.h"
#include "creator/done_create_ui.h"
#include "creator/notice_create.h"
#include "creator/slime_create.h"
#include "platform/anim/animator.h"
#include "platform/files/data_folder_service.h"
#include "platform/paint/paint.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/ui/fade_group.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input.h"
#include "play/slime_sellect.h"
#include "play/ui_color_decoration.h"
#include "saved/diy_sime_ui.h"
#include "tests/progression/rewards_fixture.h"
#include "tests/support/temp_folder.h"

namespace creatortest {

// The palette the fixture's palette panel hands over by default.
inline const eng::Color kPaletteA = eng::Color::rgb255(10, 20, 30);
inline const eng::Color kPaletteB = eng::Color::rgb255(40, 50, 60);
inline const eng::Color kPaletteC = eng::Color::rgb255(70, 80, 90);

namespace detail {

inline eng::RectData atTop(float x, float w = 60, float h = 40) {
  return eng::ui::pinned({0, 1}, {w, h}, {x, -10});
}

inline eng::GameObject& row(eng::GameObject& parent, const std::string& name, float x) {
  eng::GameObject& holder = eng::ui::makeRect(parent, name, atTop(x));
  return eng::ui::makeRect(holder, "Content", eng::ui::stretched());
}

inline void buildScreen(eng::World&, eng::GameObject& root) {
  using namespace eng::ui;
  root.transform().rectData();
  root.addComponent<eng::Canvas>().sortingOrder = 5;
  auto& canvas = root.addComponent<game::CreateSlimeCanvas>();
  const eng::Handle<game::CreateSlimeCanvas> self(canvas);
  float x = 0;
  auto next = [&x] { return x += 70; };

  canvas.m_Text_Top_Infor = eng::Handle<eng::Text>(makeText(root, "Top", "", atTop(next())));
  eng::GameObject& coin = makeRect(root, "Coin", atTop(next()));
  makeText(coin, "Text", "");
  canvas.m_CoinObject = coin;
  canvas.m_Image_Hand = eng::Handle<eng::Image>(makeImage(root, "Hand", atTop(next())));

  eng::GameObject& push = makeRect(root, "PushBar", atTop(next()));
  eng::Slider& pushBar = makeSlider(push, "Slider", stretched());
  makeText(*pushBar.handleRect, "Step", "1");
  canvas.m_ProCess_Image = eng::Handle<eng::Slider>(pushBar);
  eng::GameObject& blend = makeRect(root, "BlendBar", atTop(next()));
  canvas.m_Process_Color_Decoration = eng::Handle<eng::Slider>(makeSlider(blend, "Slider", stretched()));

  eng::GameObject& ticks = makeRect(root, "Ticks", atTop(next()));
  for (int k = 0; k < 4; ++k) {
    eng::Image& marker = makeImage(ticks, "Marker_" + std::to_string(k), stretched());
    eng::GameObject& percent = makeRect(marker.gameObject(), "Percent", stretched());
    makeText(percent, "Text", "");
  }
  canvas.m_Item_Tick_Process = ticks;

  eng::GameObject& bottom = makeRect(root, "Bottom", atTop(next(), 400));
  canvas.m_Bottom = bottom;
  canvas.m_Trans_Content_Slime_Type = row(bottom, "TypeRow", 0);
  canvas.m_Trans_Content_Colors = row(bottom, "ColorRow", 70);
  canvas.m_Trans_Content_Decorations = row(bottom, "DecorationRow", 140);
  canvas.m_Trans_Content_Colors_Vertical = row(root, "ColorList", next());
  canvas.m_Trans_Content_Decoration_Vertical = row(root, "DecorationList", next());
  canvas.m_Trans_Content_Colors_Vertical->parent()->setActive(false);
  canvas.m_Trans_Content_Decoration_Vertical->parent()->setActive(false);

  eng::GameObject& notice = makeRect(root, "Notice", atTop(next()));
  notice.addComponent<eng::FadeGroup>();
  auto& n = notice.addComponent<game::NoticeCreate>();
  n.m_Text_Notice_1 = eng::Handle<eng::Text>(makeText(notice, "Line1", ""));
  n.m_Text_Notice_2 = eng::Handle<eng::Text>(makeText(notice, "Line2", ""));
  n.m_Image_Icon_1 = eng::Handle<eng::Image>(makeImage(notice, "Icon1", stretched()));
  n.m_Image_Icon_2 = eng::Handle<eng::Image>(makeImage(notice, "Icon2", stretched()));
  notice.addComponent<eng::Animator>().setController(content::home::noticeController([](eng::GameObject& o) {
    if (auto* nc = o.getComponent<game::NoticeCreate>()) nc->Func_Change_Text();
  }));
  canvas.m_Trans_Notice = notice;
  canvas.m_Text_Notice_1 = n.m_Text_Notice_1;
  canvas.m_Text_Notice_2 = n.m_Text_Notice_2;

  eng::GameObject& done = makeRect(root, "Done", atTop(next()));
  auto& naming = done.addComponent<game::DoneCreateUi>();
  naming.m_Button_Skip = eng::Handle<eng::Button>(makeButton(done, "Skip", "Skip", stretched()));
  naming.m_Button_Oke = eng::Handle<eng::Button>(makeButton(done, "Ok", "OK", stretched()));
  naming.inputField = eng::Handle<eng::InputField>(makeInputField(done, "Name", "Name", stretched()));
  canvas.m_Done_Trans = done;

  eng::GameObject& end = makeRect(root, "End", atTop(next()));
  makeText(end, "X2Label", "50");
  eng::Button& x2 = makeButton(end, "X2", "x2", stretched());
  x2.onClick.addPersistent(self, &game::CreateSlimeCanvas::Func_Show_X2Reward);
  canvas.m_Button_X2 = x2.gameObject();
  makeButton(end, "Play", "Play", stretched())
      .onClick.addPersistent(self, &game::CreateSlimeCanvas::Func_Play);
  canvas.m_EndObject = end;

  eng::GameObject& palette = makeRect(root, "Palette", atTop(next()));
  auto& picker = palette.addComponent<game::ColorDecorationUi>();
  picker.slimeCanvas = self;
  picker.m_ICon = makeRect(palette, "Icon", stretched());
  eng::GameObject& buttons = makeRect(palette, "Buttons", stretched());
  picker.m_List_Button = buttons;
  eng::GameObject& first = makeRect(buttons, "Palette_0", stretched());
  auto& def = first.addComponent<game::ButtonColorDecoration>();
  def.m_Color_1 = kPaletteA;
  def.m_Color_2 = kPaletteB;
  def.m_Color_3 = kPaletteC;
  picker.m_buttonColorDecorationDefault = eng::Handle<game::ButtonColorDecoration>(def);
  canvas.m_colorDecoration = eng::Handle<game::ColorDecorationUi>(picker);
  palette.setActive(false);
}

inline eng::Button& itemRoot(eng::GameObject& root) {
  root.transform().rect = eng::ui::centered({60, 40});
  root.addComponent<eng::Image>();
  return root.addComponent<eng::Button>();
}

inline void buildItemSlime(eng::World&, eng::GameObject& root) {
  itemRoot(root);
  eng::ui::makeText(root, "Name", "");
}

inline void buildItemColor(eng::World&, eng::GameObject& root) {
  using namespace eng::ui;
  itemRoot(root);
  eng::Image& swatch = makeImage(root, "Swatch", stretched());
  makeRect(swatch.gameObject(), "Shine", stretched());
  eng::GameObject& price = makeRect(swatch.gameObject(), "Price", stretched());
  makeText(price, "Text", "");
  makeText(root, "Name", "");
  makeRect(root, "None", stretched()).setActive(false);
}

inline void buildItemDecoration(eng::World&, eng::GameObject& root) {
  using namespace eng::ui;
  itemRoot(root);
  eng::GameObject& previews = makeRect(root, "Previews", stretched());
  for (int k = 0; k < 4; ++k) makeImage(previews, "Preview_" + std::to_string(k), stretched());
  makeRect(root, "Frame", stretched());
  makeRect(root, "None", stretched()).setActive(false);
  eng::GameObject& price = makeRect(root, "Price", stretched());
  makeText(price, "Text", "");
}

}  // namespace detail

struct CreatorWorld : progbtest::ProgWorld {
  test_support::TempFolder folder;
  eng::Ref stageObject, model;

  CreatorWorld() {
    world.services().set<eng::DataFolder>(std::make_unique<eng::DataFolder>(eng::DataFolder{folder.path()}));
    settings.set("paint_texture_size", 32);  // small pictures keep the tests quick
    game::plugSaved(world);
    game::plugCreator(world);
    content::registerPlayContent(world);
    eng::Resources& res = world.resources();
    res.registerTemplate(std::string(game::UIMng::Key_CreateSlimeMenu), detail::buildScreen);
    res.registerTemplate(std::string(game::CreateSlimeCanvas::Key_Item_Slime), detail::buildItemSlime);
    res.registerTemplate(std::string(game::CreateSlimeCanvas::Key_Item_Color), detail::buildItemColor);
    res.registerTemplate(std::string(game::CreateSlimeCanvas::Key_Item_Decoration),
                         detail::buildItemDecoration);
  }

  // The home screen and the creator stage with `sprites` decoration children.
  void start(int sprites = 5) {
    startHome();
    eng::GameObject& stage = world.createObject("CreateSlime_Obj");
    auto& cs = stage.addComponent<game::CreateSlime>();
    cs.m_paintDecal = eng::Handle<eng::DecalPainter>(stage.addComponent<eng::DecalPainter>());
    eng::GameObject& m = world.createObject("Slime_Create", &stage);
    m.layer = eng::layers(world).define(game::kSlimeLayer);
    m.transform().localScale = {2, 2, 2};
    auto mesh = eng::shapes::sphere(0.5f, 16, 8);
    m.addComponent<eng::MeshFilter>(mesh);
    m.addComponent<eng::MeshRenderer>(std::make_shared<eng::Material>());
    m.addComponent<eng::MeshCollider>().mesh = mesh;
    m.addComponent<game::SlimeCreate>();
    m.addComponent<eng::Paintable>();
    for (int k = 0; k < sprites; ++k)
      world.createObject("Deco_" + std::to_string(k), &m).addComponent<eng::SpriteRenderer>();
    cs.m_Obj_Slime = m;
    stageObject = stage;
    model = m;
    gameMng().m_CreateSlime_Obj = stage;
    stage.setActive(false);
  }

  // The DIY list's create cell: creator mode, then the creator screen.
  void open() {
    gameMng().m_diySlime->Func_Create_Slime();
    frame();
    hideHomeScreen();
  }

  game::CreateSlimeCanvas& canvas() {
    return *ui().m_Obj_CreateSlimeMenu->getComponent<game::CreateSlimeCanvas>();
  }
  game::CreateSlime& stage() { return *stageObject->getComponent<game::CreateSlime>(); }
  eng::GameObject& screen(const std::string& path) {
    eng::GameObject* o = ui().m_Obj_CreateSlimeMenu->find(path);
    if (!o) ADD_FAILURE() << "no creator object at " << path;
    return *o;
  }
  bool shown(const std::string& path) { return screen(path).activeInHierarchy(); }
  eng::GameObject& item(const eng::Ref& content, size_t i) { return *content->child(i); }
  void click(eng::GameObject& o) {
    ASSERT_TRUE(o.getComponent<eng::Button>()) << o.name << " is not a button";
    o.getComponent<eng::Button>()->onClick.invoke();
  }
  void clickItem(const eng::Ref& content, size_t i) { click(item(content, i)); }

  // The notice panel's switch animation runs to its end.
  void settleNotice() {
    for (int i = 0; i < 120 && !canvas().Is_Done_Change_UI(); ++i) frame();
  }

  // ---- the finger on the slime ----
  eng::Vec2 slimePoint() {
    eng::Camera* cam = eng::Camera::main(world);
    eng::Vec3 p = cam->worldToScreenPoint(model->transform().position());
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
  std::string handleText() {
    return screen("PushBar/Slider/Handle Slide Area/Handle/Step").getComponent<eng::Text>()->text;
  }
  std::string topText() { return canvas().m_Text_Top_Infor->text; }
  float depth() { return model->transform().localPosition.z; }
  eng::Color modelColor() { return model->getComponent<eng::MeshRenderer>()->materialInstance()->color; }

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
    return game::loadSlimeText(world)->m_textSlimeTypes[0].m_slimeText[size_t(k)].m_Text_Top;
  }
  std::string entryBot(int k) {
    return game::loadSlimeText(world)->m_textSlimeTypes[0].m_slimeText[size_t(k)].m_Text_Bot;
  }
  std::string noticeLine2() { return canvas().m_Text_Notice_2->text; }
};

}  // namespace creatortest
