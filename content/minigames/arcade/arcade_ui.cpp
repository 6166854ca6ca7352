/*
 * Builds the mini-games' buttons, labels, slider and game-over panel from the home screen's art.
 * The small builders set up one element each, and gameOverPanel stacks them into a card whose
 * height follows from the rows asked for. Stretchable art comes from sliced, which keeps its
 * sprites in the world's resources. Builders return references or pointers to live scene objects,
 * and no game action is attached here: the caller connects the buttons, then may add showBestOf
 * and clickSounds.
 */
#include "content/minigames/arcade/arcade_ui.h"

#include <vector>

#include "content/home/ui_build.h"
#include "content/minigames/arcade/arcade_art.h"
#include "content/sounds/arcade_sounds.h"
#include "minigames/arcade/view_pieces.h"
#include "platform/audio/audio_source.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_factory.h"

namespace content::minigames {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::ui::centered;
using eng::ui::inset;
using eng::ui::pinned;

// The home art drawn with nine-slice margins, so a panel or a wide button keeps round corners
// at any size: a second sprite over the same texture, "<name>/sliced".
std::shared_ptr<eng::Sprite> sliced(eng::Resources& res, const std::string& name, float border) {
  // The sliced version has a name of its own, so setting borders leaves the plain sprite, used
  // elsewhere unstretched, as it was. `border` is read only when the sprite is first made in a
  // world. Missing base art gives null, and nothing is stored, so a later call tries again.
  const std::string slicedName = name + "/sliced";
  if (auto s = res.get<eng::Sprite>(slicedName)) return s;
  auto base = content::home::sprite(res, name);
  if (!base) return nullptr;
  auto s = eng::Sprite::fromTexture(slicedName, base->texture);
  s->borderLeft = s->borderRight = s->borderBottom = s->borderTop = border;
  res.add<eng::Sprite>(slicedName, s);
  return s;
}

eng::Image& slicedImage(GameObject& parent, const std::string& name, const RectData& rect,
                        eng::Resources& res, const std::string& spriteName, float border) {
  eng::Image& i = eng::ui::makeImage(parent, name, rect);
  i.sprite = sliced(res, spriteName, border);
  i.type = eng::ImageType::Sliced;
  return i;
}

}  // namespace

eng::Button& arcadeButton(GameObject& parent, const std::string& name, const RectData& rect,
                          eng::Resources& res, const std::string& face, const std::string& icon,
                          const std::string& caption, int captionSize) {
  // The background image's own object becomes the button; the icon and caption are its children,
  // so they move and scale with it.
  eng::Image& bg = slicedImage(parent, name, rect, res, face, 44);
  GameObject& o = bg.gameObject();
  const float h = rect.size.y;
  if (!icon.empty()) {
    const float side = h * 0.58f;
    // Sizes follow the button's height, so `rect` has to carry a real one. At height 200 the icon
    // is 116 wide and starts 64 from the left edge; without a caption it sits in the middle.
    RectData at = caption.empty() ? centered({side, side}) : pinned({0, 0.5f}, {side, side}, {h * 0.32f, 0});
    home::artPicture(o, "Icon", at, res, icon);
  }
  if (!caption.empty()) {
    // Beside an icon the text starts where the icon ends, 64 + 116 = 180 at height 200, and keeps
    // the icon's 64 margin on the right.
    RectData at = icon.empty() ? inset(16, 8, 16, 8) : inset(h * 0.32f + h * 0.58f, 8, h * 0.32f, 8);
    eng::Text& t = home::boldLabel(o, "Text", caption, at, captionSize);
    t.alignment = eng::TextAnchor::MiddleCenter;
    // The caption takes no touches, so they reach the button's background.
    t.raycastTarget = false;
  }
  eng::Button& b = o.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  return b;
}

eng::Button& homeButton(GameObject& parent, eng::Resources& res, const std::string& name) {
  // No caption is passed, so the arrow is centred, at 58% of 180, about 104 units.
  return arcadeButton(parent, name, pinned({0, 1}, {180, 180}, {40, -40}), res, "ui/button_sky",
                      "ui/icon_back");
}

eng::Image& pillImage(GameObject& parent, const std::string& name, const RectData& rect,
                      eng::Resources& res) {
  eng::Image& pill = slicedImage(parent, name, rect, res, "ui/panel", 60);
  pill.raycastTarget = false;
  return pill;
}

eng::Text& pillLabel(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                     int fontSize, const std::string& text) {
  // The pill is a sibling with the same rect, not the label's parent: code that moves or hides the
  // label has to do the same to the pill.
  pillImage(parent, name + "Pill", rect, res);
  eng::Text& t = arcadeLabel(parent, name, text, rect, fontSize);
  t.gameObject().addComponent<game::arcade::ScorePop>();
  return t;
}

eng::Text& arcadeLabel(GameObject& parent, const std::string& name, const std::string& text,
                       const RectData& rect, int fontSize, eng::Color color) {
  eng::Text& t = home::boldLabel(parent, name, text, rect, fontSize, color);
  t.alignment = eng::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

eng::Slider& arcadeSlider(GameObject& parent, const std::string& name, const RectData& rect,
                          eng::Resources& res) {
  eng::Slider& slider = eng::ui::makeSlider(parent, name, rect);
  GameObject& o = slider.gameObject();
  // Dresses one part of the slider, found by its path below the slider object. A part that isn't
  // there, or has no image, is skipped silently, so these paths must match the names makeSlider
  // gives. White lets the art show its own colours instead of a tint.
  auto art = [&](const char* path, const std::string& sprite, float border) {
    GameObject* part = o.find(path);
    auto* image = part ? part->getComponent<eng::Image>() : nullptr;
    if (!image) return;
    image->sprite = sliced(res, sprite, border);
    image->type = eng::ImageType::Sliced;
    image->color = eng::Color::white();
  };
  art("Background", "ui/panel", 40);
  art("Fill Area/Fill", "ui/button_mint", 30);
  art("Handle Slide Area/Handle", "ui/button_pink", 30);
  if (GameObject* knob = o.find("Handle Slide Area/Handle"); knob && knob->transform().rect) {
    // A round knob a little taller than the track.
    knob->transform().rect->size = {rect.size.y * 1.5f, rect.size.y * 0.5f};
  }
  return slider;
}

eng::Image& screenBackdrop(eng::World& world, GameObject& parent, const std::string& name,
                           const std::string& spriteName, bool fade) {
  GameObject& o = eng::ui::makeRect(parent, name, eng::ui::stretched());
  // Added before the image because the fade group has to be the object's first component.
  if (fade) o.addComponent<eng::FadeGroup>();
  eng::Image& i = o.addComponent<eng::Image>();
  // Only looks the picture up, so it must have been painted into this world's resources
  // beforehand.
  i.sprite = world.resources().get<eng::Sprite>(spriteName);
  return i;
}

GameOverPanel gameOverPanel(eng::World& world, GameObject& canvas, const GameOverPanelLook& look) {
  eng::Resources& res = world.resources();
  GameOverPanel p;
  // The returned sprite isn't needed: the call registers it under this name, where screenBackdrop
  // finds it on the next line. It has to come first.
  backdropSprite(world, "arcade/over_sky", {.top = palette::kLilac, .bottom = palette::kPink, .seed = 9});
  eng::Image& sky = screenBackdrop(world, canvas, look.root, "arcade/over_sky", true);
  GameObject& root = sky.gameObject();
  p.root = &root;
  p.fade = root.getComponent<eng::FadeGroup>();

  // The rows from the top of the card down; the card is sized to them and centred on screen.
  const bool caption = !look.scoreCaption.empty(), note = !look.note.empty(), extra = !look.extra.empty();
  // The layout takes two passes. row() notes each row's centre, going down from 0, and at() later
  // hands the centres out in the same order. The calls to both must therefore match one for one,
  // under the same conditions; a row added to one pass only would shift every element after it.
  std::vector<float> centres;
  float y = 0;
  auto row = [&](float height, float gapAfter) {
    centres.push_back(y - height / 2);
    y -= height + gapAfter;
  };
  row(200, 40);  // the ribbon title
  if (caption) row(100, 0);
  row(float(look.scoreSize) * (look.scoreLines > 1 ? 2.5f : 1.4f), 10);
  row(120, 0);  // best
  if (note) row(120, 0);
  y -= 50;
  if (extra) row(200, 30);
  row(200, 30);  // replay
  row(200, 0);   // home
  // The card runs from the ribbon's middle to below the last button; the ribbon sits on its top.
  const float cardTop = -100, bottom = y - 80;
  // With the default look the rows end at -1188, so `bottom` is -1268 and the shift 634. The
  // ribbon's top then lies at 634 and the card's bottom at -634, equally far from the screen's
  // middle, and the title's centre moves from -100 to 534.
  const float shift = -bottom / 2;  // the whole, ribbon (from 0) to card bottom, centred
  size_t next = 0;
  auto at = [&] { return centres[next++] + shift; };

  // Made before the ribbon and the rows, so that it is drawn behind them.
  slicedImage(root, "Card", centered({1200, cardTop - bottom}, {0, (cardTop + bottom) / 2 + shift}), res,
              "ui/panel", 60)
      .raycastTarget = false;
  // Kept in a variable because each at() call moves on to the next row, and the ribbon and its
  // title share this one. The best and note rows do the same.
  const float titleY = at();
  slicedImage(root, "Ribbon", centered({900, 200}, {0, titleY}), res, "ui/button_pink", 44).raycastTarget =
      false;
  p.title = &arcadeLabel(root, look.title, look.titleText, centered({880, 200}, {0, titleY}), 110,
                         eng::Color::white());
  if (caption)
    arcadeLabel(root, "ScoreCaption", look.scoreCaption, centered({800, 100}, {0, at()}), 60,
                palette::kLilacDeep);
  // The same formula as the score's row above; change both together, or the label no longer fits
  // its slot. At size 170 one line gets 238 units and two lines get 425.
  const float scoreH = float(look.scoreSize) * (look.scoreLines > 1 ? 2.5f : 1.4f);
  p.score = &arcadeLabel(root, look.score, "", centered({1100, scoreH}, {0, at()}), look.scoreSize,
                         palette::kPinkDeep);
  p.score->gameObject().addComponent<game::arcade::ScorePop>();
  const float bestY = at();
  home::artPicture(root, "BestIcon", centered({90, 90}, {-360, bestY}), res, "ui/icon_star");
  p.best = &arcadeLabel(root, look.best, "", centered({760, 120}, {50, bestY}), 68);
  // With a caption the row is split, the word on the left and a narrower value on the right;
  // without one the value takes the same place and width as the best score above. The icon and
  // caption objects are named after the note, with a suffix.
  if (note) {
    const float noteY = at();
    if (!look.noteIcon.empty())
      home::artPicture(root, look.note + "Icon", centered({90, 90}, {-360, noteY}), res, look.noteIcon);
    if (!look.noteCaption.empty()) {
      arcadeLabel(root, look.note + "Caption", look.noteCaption, centered({420, 120}, {-80, noteY}), 60,
                  palette::kLilacDeep);
      p.note = &arcadeLabel(root, look.note, "", centered({300, 120}, {260, noteY}), 76);
    } else {
      p.note = &arcadeLabel(root, look.note, "", centered({760, 120}, {50, noteY}), 68);
    }
  }
  if (extra)
    p.extra = &arcadeButton(root, look.extra, centered({780, 200}, {0, at()}), res, look.extraFace,
                            look.extraIcon, look.extraCaption);
  // Replay and home are built in every panel, so their two rows above are unconditional as well.
  p.replay = &arcadeButton(root, look.replay, centered({780, 200}, {0, at()}), res, "ui/button_mint",
                           "ui/icon_play", look.replayCaption);
  p.home = &arcadeButton(root, look.home, centered({780, 200}, {0, at()}), res, "ui/button_sky",
                         "ui/icon_back", look.homeCaption);
  return p;
}

void showBestOf(GameOverPanel& panel, eng::Handle<eng::Text> bestLabel) {
  if (!panel.best) return;
  // Each call adds another mirror to the label, so call this once per panel, after gameOverPanel
  // has filled it in. A panel without a best label is left alone.
  auto& mirror = panel.best->gameObject().addComponent<game::arcade::TextMirror>();
  mirror.source = bestLabel;
  mirror.fallback = "NO BEST YET";
}

void clickSounds(eng::World& world, std::initializer_list<eng::Button*> buttons) {
  // An existing "ClickSound" source is reused, so several calls in one scene share it. If there is
  // no such object, or it has no audio source, a new one is made, silent until a button plays it.
  eng::AudioSource* source = nullptr;
  if (GameObject* o = world.find("ClickSound")) source = o->getComponent<eng::AudioSource>();
  if (!source) {
    source = &world.createObject("ClickSound").addComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->clip = arcadeSound(world, "Arcade_Click");
  }
  eng::Handle<eng::AudioSource> h(source);
  // Null entries are skipped, so a panel's optional extra button can be passed unchecked. Listing
  // a button again in a later call would add a second listener to it.
  for (eng::Button* b : buttons)
    if (b) b->onClick.addPersistent(h, &eng::AudioSource::play);
}

}  // namespace content::minigames
