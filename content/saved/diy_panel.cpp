/*
 * Fills the home screen's DIY panel with a scrolling column, hidden row and cell templates, the
 * list behaviour and a slot for a native ad. Nothing here makes a visible row: the cell is built
 * inside the template row, and the list behaviour receives the content object that holds it. The
 * home screen has to exist first, because the panel is looked up by path. The game manager gets
 * its handle last, once the list's references are set.
 */
#include "content/saved/diy_panel.h"

#include "content/home/ui_art.h"
#include "shell/game_mng.h"
#include "platform/log/log.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "saved/diy_sime_ui.h"
#include "services/native_ad_loader.h"

namespace content::saved {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;

constexpr Vec2 kCellSize{600, 640};
constexpr float kCellGap = 40;

// Anchors and pivot all sit in the parent's top left corner, so the size is taken as it stands and
// does not stretch with the parent.
RectData topLeft(Vec2 size) {
  return RectData{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = size};
}

// Margins in from the four edges of the parent. Right and top are negated because the upper
// corner's offset points outward when positive.
RectData inset(float left, float bottom, float right, float top) {
  RectData r = eng::ui::stretched();
  r.setOffsets({left, bottom}, {-right, -top});
  return r;
}

eng::Text& caption(GameObject& parent, const std::string& name, const std::string& text,
                   const RectData& rect) {
  eng::Text& t = eng::ui::makeText(parent, name, text, rect);
  t.fontSize = 48;
  t.bold = true;
  t.color = home::palette::kInk;
  // Captions lie over a face's button image; leaving them out of raycasts lets a touch reach that
  // image.
  t.raycastTarget = false;
  return t;
}

// A stretched background that is also its own button's target graphic, so the press effect scales
// the face itself. It starts inactive, which means whoever shows a cell must also switch on one of
// its faces.
eng::Image& face(GameObject& parent, const std::string& name, eng::Resources& res, const std::string& art) {
  eng::Image& bg = eng::ui::makeImage(parent, name, eng::ui::stretched());
  bg.sprite = home::sprite(res, art);
  bg.type = eng::ImageType::Sliced;
  eng::Button& b = bg.gameObject().addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  bg.gameObject().setActive(false);
  return bg;
}

// The cell, hidden with both its faces; the list shows a copy and the face it needs.
void buildCell(GameObject& row, eng::Resources& res) {
  GameObject& cell = eng::ui::makeRect(row, "Item_Diy", topLeft(kCellSize));

  // Create is built before Card, and Name before Picture, to give the child positions listed in
  // the header; keep that order when adding elements.
  GameObject& create = face(cell, "Create", res, "ui/button_mint").gameObject();
  eng::Image& plus = eng::ui::makeImage(create, "Icon", inset(150, 200, 150, 90));
  plus.sprite = home::sprite(res, "ui/icon_brush");
  plus.preserveAspect = true;
  plus.raycastTarget = false;
  // The top margin is 640 - 150 = 490, which leaves a strip from 40 to 150 above the cell's bottom
  // edge, below the icon that starts at 200.
  caption(create, "Text", "Create", inset(20, 40, 20, kCellSize.y - 150));

  GameObject& card = face(cell, "Card", res, "ui/panel").gameObject();
  caption(card, "Name", "", inset(20, 20, 20, kCellSize.y - 120));
  // Starts 140 above the bottom edge, clear of the name, whose strip ends at 120. In a 600 by 640
  // cell the picture is 520 wide and 460 high.
  GameObject& picture = eng::ui::makeRect(card, "Picture", inset(40, 140, 40, 40));
  GameObject& image = eng::ui::makeRect(picture, "Image", eng::ui::stretched());
  image.addComponent<eng::RawImage>().raycastTarget = false;
  GameObject& overlay = eng::ui::makeRect(picture, "Decoration", eng::ui::stretched());
  // Offsets from the picture's centre. Each decoration reaches 75 to either side, so the farthest
  // edges are 225 across and 215 down, inside the picture's half size of 260 by 230.
  const Vec2 spots[] = {{-140, 120}, {150, 40}, {-30, -140}};
  for (int i = 0; i < 3; ++i) {
    eng::Image& d = eng::ui::makeImage(overlay, "Decoration_" + std::to_string(i + 1),
                                       eng::ui::centered({150, 150}, spots[i]));
    d.preserveAspect = true;
    d.raycastTarget = false;
  }
  overlay.setActive(false);
  cell.setActive(false);
}

}  // namespace

void buildDiyPanel(eng::World& world, game::GameMng& gameMng) {
  GameObject* panel = world.find("UI/Main_Canvas/Content_Layout/DIY");
  GameObject* content = panel ? panel->find("Scroll View/Viewport/Content") : nullptr;
  // Also covers a panel that lacks its scroll view. Returning here leaves the game manager's
  // m_diySlime untouched.
  if (!content) {
    eng::log::warning("content: the home screen has no DIY panel; the DIY list is not built");
    return;
  }
  eng::Resources& res = world.resources();

  auto& column = content->addComponent<eng::VerticalLayoutGroup>();
  column.spacing = kCellGap;
  column.padding = eng::Padding{.left = 20, .right = 20, .top = 0, .bottom = 40};
  auto& fitter = content->addComponent<eng::ContentSizeFitter>();
  // The content's height follows its rows, so the scrollable area grows as the list adds them; the
  // width is left alone.
  fitter.verticalFit = eng::FitMode::PreferredSize;

  eng::ui::makeRect(*content, "Top_Space", topLeft({1240, 10}));
  // Two cells and the gap between them: 600 * 2 + 40 = 1240, the same width as Top_Space. A change
  // to the cell size or gap has to be carried over to that literal.
  GameObject& row = eng::ui::makeRect(*content, "Row", topLeft({kCellSize.x * 2 + kCellGap, kCellSize.y}));
  row.addComponent<eng::HorizontalLayoutGroup>().spacing = kCellGap;
  buildCell(row, res);
  row.setActive(false);

  auto& diy = panel->addComponent<game::DiySimeUI>();
  diy.m_Content_Diy_Slime = eng::Ref(*content);
  diy.m_isShow = true;

  // The native-ad slot along the panel's bottom edge. Nothing loads an ad into it; it holds
  // the loader's elements so a native ad has somewhere to go.
  eng::Image& ad = eng::ui::makeImage(*panel, "AdsNativePanel",
                                      RectData{.anchorMin = {0.5f, 0},
                                               .anchorMax = {0.5f, 0},
                                               .pivot = {0.5f, 0},
                                               .anchoredPosition = {0, 20},
                                               .size = {1200, 40}},
                                      eng::Color::clear());
  // The slot is fully transparent and takes no raycasts, so it does not block touches on the list
  // behind it.
  ad.raycastTarget = false;
  auto& loader = ad.gameObject().addComponent<game::NativeAdLoader>();
  loader.adNativePanel = eng::Ref(ad.gameObject());
  // The loader and the list refer to the same slot object.
  diy.m_Obj_AdsNativePanel = eng::Ref(ad.gameObject());

  gameMng.m_diySlime = eng::Handle<game::DiySimeUI>(&diy);
}

}  // namespace content::saved
