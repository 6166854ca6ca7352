/*
 * Builds the creator screen as a bare tree of rects, images, texts and buttons, and returns
 * pointers to the parts that behaviours need. buildCreatorLayout runs one builder after another;
 * each hangs its part under the same root and records it in the shared CreatorLayout. Parts meant
 * for a later step are built at once and left switched off, some as whole objects and some by
 * their image alone. No button listener is added here: the receiver of the layout does that.
 */
#include "content/creator/creator_layout.h"

#include <string>

#include "content/creator/creator_art.h"
#include "content/creator/creator_widgets.h"
#include "content/creator/shown_with.h"
#include "content/home/ui_art.h"
#include "platform/anim/anim.h"

namespace content::creator {

namespace {

constexpr float kTopHeight = 640;
constexpr float kBottomHeight = 620;
constexpr float kMarkerSize = 130;
constexpr float kItemGap = 30;
constexpr float kMoreWidth = 230;
constexpr float kMoreGap = 20;
constexpr float kRowMargin = 30;

// The hint bobs towards the slime, over and over.
constexpr float kHandRestY = -330;
// The static local is built on the first call, and every later call returns the same const
// controller, so all hands share one clip.
std::shared_ptr<const eng::AnimatorController> handBob() {
  static const std::shared_ptr<const eng::AnimatorController> shared = [] {
    constexpr float restY = kHandRestY;
    auto c = std::make_shared<eng::AnimatorController>();
    auto clip = std::make_shared<eng::AnimationClip>("Bob", 1.0f);
    // The keys are absolute positions, so they start from the same kHandRestY that buildHand gives
    // the rect: -330, then -280 at half a second, then -330 again. Equal first and last keys let
    // the loop restart without a jump.
    clip->addCurve("", eng::AnimProperty::AnchoredY,
                   eng::AnimationCurve::smooth({{0, restY}, {0.5f, restY + 50}, {1, restY}}));
    // X and Y shrink together, so the hand keeps its proportions: at 0.92 its 280 units look like
    // about 258.
    clip->addCurve("", eng::AnimProperty::LocalScaleX,
                   eng::AnimationCurve::linear({{0, 1}, {0.5f, 0.92f}, {1, 1}}));
    clip->addCurve("", eng::AnimProperty::LocalScaleY,
                   eng::AnimationCurve::linear({{0, 1}, {0.5f, 0.92f}, {1, 1}}));
    c->addState({.name = "Bob", .clip = clip, .loop = true});
    return std::shared_ptr<const eng::AnimatorController>(std::move(c));
  }();
  return shared;
}

void buildTopBar(CreatorLayout& out, eng::Resources& res) {
  RectData rect = pinned({0.5f, 1}, {1440, kTopHeight});
  GameObject& top = eng::ui::makeRect(*out.root, "Top_Bar", rect);

  eng::Image& coin =
      home::artImage(top, "CoinCounter", pinned({0, 1}, {400, 140}, {40, -50}), res, "ui/panel");
  coin.raycastTarget = false;
  picture(coin.gameObject(), "Icon", pinned({0, 0.5f}, {110, 110}, {16, 0}), res, "ui/icon_coin");
  label(coin.gameObject(), "Text", "0", inset(140, 0, 24, 0), 68).alignment = eng::TextAnchor::MiddleLeft;
  out.coin = &coin.gameObject();

  out.close = &button(top, "CloseButton", pinned({1, 1}, {170, 170}, {-40, -35}), res, "ui/button_pink",
                      "icon_close");

  eng::Image& infor =
      home::artImage(top, "Top_Infor", pinned({0.5f, 1}, {1360, 190}, {0, -230}), res, "ui/panel");
  infor.raycastTarget = false;
  eng::Text& text = label(infor.gameObject(), "Text", "", inset(40, 10, 40, 10), 78);
  out.topInfor = &text;
}

// One push marker: the tick image (off until its push is done), the percentage and the slot.
void buildMarker(GameObject& ticks, int k, float x, eng::Resources& res) {
  eng::Image& tick = picture(ticks, "Tick_" + std::to_string(k + 1),
                             pinned({0, 0.5f}, {kMarkerSize, kMarkerSize}, {x, 0}), res, "ui/creator_tick");
  tick.preserveAspect = false;
  // Only the tick's image is switched off, not its object: the ring "Slot" is a child and has to
  // stay visible while the push is still to be done.
  tick.setEnabled(false);
  GameObject& m = tick.gameObject();
  label(m, "Percent", "00%", inset(0, 0, 0, 0), 44, palette::kInk).gameObject().setActive(false);
  picture(m, "Slot", eng::ui::stretched(), res, "ui/creator_slot").preserveAspect = false;
}

void buildBars(CreatorLayout& out, eng::Resources& res) {
  // The instruction panel ends 230 + 190 = 420 units below the top edge, so a box starting at 440
  // clears it by 20. The blend box below uses the same spot, so the two are meant to be shown one
  // at a time.
  GameObject& pushBox =
      eng::ui::makeRect(*out.root, "Push_Process", pinned({0.5f, 1}, {1240, 330}, {0, -440}));
  out.push =
      &progressBar(pushBox, "Process", pinned({0.5f, 1}, {1080, 80}, {0, -40}), res, palette::kMint, 150);
  // The handle is used without a null check, so progressBar must return a slider whose handleRect
  // is set. The blend bar relies on the same.
  eng::GameObject* knob = out.push->handleRect.get();
  label(*knob, "Text", "1", inset(0, 0, 0, 8), 72, palette::kInk);

  // The four markers sit on a pill under the bar, one per push.
  eng::Image& ticks =
      home::artImage(pushBox, "Tick_Process", pinned({0.5f, 1}, {4 * kMarkerSize + 5 * 36, 170}, {0, -150}),
                     res, "ui/panel");
  ticks.raycastTarget = false;
  ticks.color = {1, 1, 1, 0.9f};
  // The pill is 4 * 130 + 5 * 36 = 700 wide. The markers start at 36, 202, 368 and 534; the last
  // ends at 664, which leaves the same 36 on the right. A different marker count needs both this
  // loop and that width changed.
  for (int k = 0; k < 4; ++k) buildMarker(ticks.gameObject(), k, 36 + float(k) * (kMarkerSize + 36), res);
  out.ticks = &ticks.gameObject();
  // The box is what gets hidden, while the layout points to the slider and the ticks inside it. To
  // show them, activate their parent.
  pushBox.setActive(false);

  GameObject& blendBox =
      eng::ui::makeRect(*out.root, "Blend_Process", pinned({0.5f, 1}, {1240, 200}, {0, -440}));
  out.blend =
      &progressBar(blendBox, "Process", pinned({0.5f, 1}, {1080, 80}, {0, -40}), res, palette::kPink, 150);
  picture(*out.blend->handleRect.get(), "Icon", inset(36, 40, 36, 32), res, "ui/icon_heart");
  blendBox.setActive(false);
}

void buildHand(CreatorLayout& out, eng::Resources& res) {
  eng::Image& hand =
      picture(*out.root, "Hand", pinned({0.5f, 0.5f}, {280, 280}, {110, kHandRestY}), res, "ui/creator_hand");
  hand.gameObject().addComponent<eng::Animator>(handBob());
  // The image is disabled rather than the object, so the Animator's object stays active and
  // showing the hint takes only enabling the image again.
  hand.setEnabled(false);
  out.hand = &hand;
}

void buildNotice(CreatorLayout& out, eng::Resources& res) {
  eng::Image& panel =
      home::artImage(*out.root, "Notice", pinned({0.5f, 0}, {1360, 360}, {0, 120}), res, "ui/panel");
  panel.raycastTarget = false;
  GameObject& notice = panel.gameObject();
  notice.addComponent<eng::FadeGroup>();
  out.noticeIcon1 = &picture(notice, "Icon_1", pinned({0, 0.5f}, {240, 240}, {50, 0}), res, "ui/icon_heart");
  eng::Text& line = label(notice, "Text_1", "", inset(320, 30, 50, 30), 66);
  line.alignment = eng::TextAnchor::MiddleLeft;
  out.notice1 = &line;
  // The incoming line waits out of sight until the "Notice" animation swaps it in.
  GameObject& incoming = eng::ui::makeRect(notice, "Incoming", eng::ui::stretched());
  // Same rects as Icon_1 and Text_1, so the text and picture do not shift when one line replaces
  // the other. Change both pairs together.
  out.noticeIcon2 =
      &picture(incoming, "Icon_2", pinned({0, 0.5f}, {240, 240}, {50, 0}), res, "ui/icon_heart");
  out.notice2 = &label(incoming, "Text_2", "", inset(320, 30, 50, 30), 66);
  incoming.setActive(false);
  out.notice = &notice;
  notice.setActive(false);
}

// A row of the bottom bar: a masked horizontal scroll view whose child "Content" holds the
// items. With `more`, the row stops short of the bar's right end, where a button beside it
// (shown and hidden with the row) opens the full list: items scroll out of sight at the row's
// edge instead of under the button.
GameObject& buildRow(GameObject& bottom, const std::string& name, eng::Resources& res, eng::Button** more) {
  // With a button this is 30 + 230 + 20 = 280, otherwise 30. In the 1440-unit bar the colour row
  // is therefore 1440 - 30 - 280 = 1130 wide and the type row 1380.
  const float right = more ? kRowMargin + kMoreWidth + kMoreGap : kRowMargin;
  // The vertical margins of 40 and 20 put the row's middle 10 units off the bar's, which is why
  // the button below has a y of 10.
  eng::Image& bg = home::artImage(bottom, name, inset(kRowMargin, 40, right, 20), res, "ui/panel");
  GameObject& row = bg.gameObject();
  row.addComponent<eng::RectMask>();
  auto& scroll = row.addComponent<eng::ScrollView>();
  scroll.vertical = false;
  RectData contentRect{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}};
  GameObject& content = eng::ui::makeRect(row, "Content", contentRect);
  auto& line = content.addComponent<eng::HorizontalLayoutGroup>();
  line.spacing = kItemGap;
  line.childAlignment = eng::TextAnchor::MiddleLeft;
  // The extra bottom padding lifts the items by 30 units, leaving room for the name tags that hang
  // below the slime pictures.
  line.padding = {.left = 36, .right = 36, .top = 0, .bottom = 60};
  // The content starts with zero width and takes its width from the items, growing rightwards from
  // its left pivot. Three 300-unit cards need 36 + 900 + 60 + 36 = 1032 units and fit the colour
  // row; four need 1362 and have to scroll.
  content.addComponent<eng::ContentSizeFitter>().horizontalFit = eng::FitMode::PreferredSize;
  scroll.content = content.ref();
  if (more) {
    // Level with the row's middle.
    *more = &button(bottom, name + "_AllButton", pinned({1, 0.5f}, {kMoreWidth, 400}, {-kRowMargin, 10}), res,
                    "ui/button_lilac");
    picture((*more)->gameObject(), "Icon", pinned({0.5f, 0.5f}, {150, 150}, {0, 40}), res, "ui/icon_grid");
    label((*more)->gameObject(), "Text", "All", pinned({0.5f, 0}, {kMoreWidth, 90}, {0, 40}), 56,
          eng::Color::white());
    // The button is the row's sibling, outside its mask, so hiding the row would not hide it by
    // itself.
    row.addComponent<ShownWith>().m_Part = (*more)->gameObject().ref();
  }
  return content;
}

void buildBottom(CreatorLayout& out, eng::Resources& res) {
  RectData rect = pinned({0.5f, 0}, {1440, kBottomHeight});
  GameObject& bottom = eng::ui::makeRect(*out.root, "Bottom", rect);
  out.typeContent = &buildRow(bottom, "SlimeTypeRow", res, nullptr);
  out.colorContent = &buildRow(bottom, "ColorRow", res, &out.moreColors);
  out.decorationContent = &buildRow(bottom, "DecorationRow", res, &out.moreDecorations);
  // buildRow returns the content, not the row, so the row is reached through its parent. The three
  // rows overlap in the bar, and only the type row starts shown.
  for (eng::GameObject* content : {out.colorContent, out.decorationContent})
    content->parent()->setActive(false);
  // The buttons are switched off directly as well, to match their hidden rows from the start.
  for (eng::Button* all : {out.moreColors, out.moreDecorations}) all->gameObject().setActive(false);
  out.bottom = &bottom;
}

}  // namespace

// The returned pointers own nothing: they point into the tree under `root` and are good only as
// long as it exists.
CreatorLayout buildCreatorLayout(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  // Must come before the builders, which look up the "ui/creator_..." sprites by name.
  registerCreatorArt(res);
  CreatorLayout out;
  // Every builder dereferences out.root, so it is set before the first one runs.
  out.root = &root;
  root.transform().rectData() = eng::ui::stretched();
  root.addComponent<eng::Canvas>();
  root.addComponent<eng::FadeGroup>();

  // Drawing order, bottom to top: bars and hint over the 3D stage, then the rows, the notice,
  // the top bar, the full lists and last the modal panels.
  buildBars(out, res);
  buildHand(out, res);
  buildBottom(out, res);
  buildNotice(out, res);
  buildTopBar(out, res);
  buildFullLists(world, out);
  buildPalettePanel(world, out);
  buildNamingPanel(world, out);
  buildEndPanel(world, out);
  return out;
}

}  // namespace content::creator
