/*
 * Runs the play screen: the counters, the sound and shape buttons, the sliding top bar and the
 * decoration panel. Balances arrive through the event hub and are written straight into the
 * labels. update watches the touch input's squish flag and moves the bar through one slide
 * coroutine. Opening the panel matches its buttons to the catalog records, and a tap then leads to
 * a purchase, the colour picker or a direct change of the slime's picture. Func_Init needs the
 * game manager and its data in place, or the labels stay as they are.
 */
#include "play/play_ui.h"

#include <string>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/sound_mng.h"
#include "core/store_access.h"
#include "core/text_util.h"
#include "core/ui_mng_base.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "play/coin_floating.h"
#include "play/effect_coin_and_gem.h"
#include "play/mesh_deformer_input.h"
#include "play/slime_sellect.h"
#include "play/ui_color_decoration.h"

namespace game {

namespace {

constexpr const char* kFlagIsOn = "IsOn";
constexpr float kTopSlideAway = 0.5f;  // seconds of squishing before the top bar slides away
constexpr float kTopOutTime = 0.5f;
constexpr float kTopBackTime = 0.25f;

eng::Color rgb(int r, int g, int b) {
  return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1};
}

GameDataMng* dataMng(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_gameDataMng.get() : nullptr;
}

void setChildActive(eng::GameObject& parent, size_t index, bool active) {
  if (eng::GameObject* c = parent.child(index)) c->setActive(active);
}

float heightOf(const eng::GameObject& o) {
  return o.transform().rect ? o.transform().rect->size.y : 0;
}

}  // namespace

void PlayUI::start() {
  if (eng::Button* b = m_button_Show_Decoration.get()) {
    // The listener holds a handle instead of a plain pointer, so a click after the screen is gone
    // does nothing.
    const eng::Handle<PlayUI> self(this);
    b->onClick.addListener([self] {
      if (PlayUI* me = self.get()) me->Func_Show_Decoration_Add();
    });
  }
  m_ListColorWhite.emplace_back(rgb(235, 28, 34), rgb(87, 208, 253), rgb(242, 155, 48));
  m_ListColorWhite.emplace_back(rgb(249, 176, 57), rgb(58, 181, 74), rgb(235, 30, 121));
  m_ListColorWhite.emplace_back(rgb(6, 99, 230), rgb(212, 108, 158), rgb(108, 10, 193));
}

void PlayUI::onEnable() {
  // Every showing starts with the decoration panel closed and the container in its place: its
  // lower edge back at 0 and its size kept. (Left with the panel open, the container was lifted;
  // moving only the lower edge would stretch it, and the decoration button with it would drop a
  // little further below the screen on every return.)
  if (eng::GameObject* all = m_Contain_All.get()) {
    eng::RectData& r = all->transform().rectData();
    // Both offsets move down by the same amount. A container lifted by 400, with offsets 400 and
    // 400, ends at 0 and 0; one with 400 and 1000 ends at 0 and 600.
    r.setOffsets({0, 0}, r.offsetMax() - r.offsetMin());
  }
  m_isShowDecoration = false;
  m_TimeInteractive = 0;
}

void PlayUI::update() {
  eng::GameObject* top = m_Rect_Top.get();
  if (!top) return;
  const float h = heightOf(*top);
  GameMngBase* g = GameMngBase::Instance(world());
  MeshDeformerInput* input = g ? g->_deformerInput.get() : nullptr;
  if (input && input->m_isInteractive) {
    if (m_TimeInteractive < kTopSlideAway) {
      // The frame that reaches the limit still returns here, so the slide starts one frame later.
      // With frames of 0.2 s the time goes 0.2, 0.4, 0.6, and the bar leaves on the fourth
      // squishing frame.
      m_TimeInteractive += float(world().time().deltaTime);
      return;
    }
    if (!_isOpen) {
      _isOpen = true;
      showDecorationButton(false);
      slideTop({0, h * 0.5f}, kTopOutTime);
    }
    return;
  }
  // Any frame without a squish starts the count again, so short touches do not add up.
  m_TimeInteractive = 0;
  // A bar of height 100 rests at y -50 and is away at y 50. The position test also brings back a
  // bar that stands away while the flag is false. It can still hold just after the slide back has
  // started; slideTop then sees the same target and leaves the running slide alone.
  if (_isOpen || top->transform().rectData().anchoredPosition.y >= h * 0.5f) {
    _isOpen = false;
    showDecorationButton(true);
    slideTop({0, -h * 0.5f}, kTopBackTime);
  }
}

void PlayUI::showDecorationButton(bool shown) {
  if (eng::Button* b = m_button_Show_Decoration.get()) b->gameObject().setActive(shown);
}

void PlayUI::slideTop(eng::Vec2 to, float time) {
  // One slide at a time: a slide back that starts while the bar is still on its way out takes
  // over, so the two never pull the bar against each other. A slide already on its way to the
  // same place goes on.
  if (isCoroutineRunning(slide_)) {
    if (slideTarget_ == to) return;
    stopCoroutine(slide_);
  }
  slideTarget_ = to;
  slide_ = startCoroutine(Func_Change_Pos(to, m_Rect_Top, time));
}

// Moves the object in a straight line from where it stands now, so a slide that takes over from
// another continues without a jump. From 50 to -50, y is 0 at half the time.
eng::Task PlayUI::Func_Change_Pos(eng::Vec2 posEnd, eng::Ref rect, float time) {
  eng::GameObject* o = rect.get();
  if (!o) co_return;
  const eng::Vec2 from = o->transform().rectData().anchoredPosition;
  float t = 0;
  while (t < 1) {
    // The object may be destroyed while the coroutine waits, so the reference is read again after
    // every wait.
    o = rect.get();
    if (!o) co_return;
    o->transform().rectData().anchoredPosition = from + (posEnd - from) * t;
    co_await eng::nextFrame();
    // A time of zero or less counts as a finished slide and leads straight to the end position.
    t += time > 0 ? float(world().time().deltaTime) / time : 1.0f;
  }
  // The loop ends before it draws a step with t at 1 or more, so the exact end position is set
  // here.
  if ((o = rect.get())) o->transform().rectData().anchoredPosition = posEnd;
}

void PlayUI::Func_SetUp_Coin_Pos() {
  GameMngBase* g = GameMngBase::Instance(world());
  CoinFloating* floating = g ? g->m_coinFloating.get() : nullptr;
  if (!floating) {
    eng::log::warning("PlayUI: no floating coins in the scene; tapped coins will not fly");
    return;
  }
  floating->Func_Init(m_trans_Coin, m_trans_Gem, m_Float_Gold, transform().localScale.x, m_Cointain_Floating);
}

void PlayUI::Func_Init() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (eng::Image* type = m_Image_Type.get())
    type->sprite = g && g->m_TypeSlime_Now == NowSlime::Plane ? m_Sprite_Full : m_Sprite_Sphere;
  // Handlers are never removed from the hub: they reach the screen through a handle, which
  // reads empty once the screen is gone. The screen subscribes once per hub.
  if (g && g->m_gameEvent && !subscribed_) {
    subscribed_ = true;
    const eng::Handle<PlayUI> self(this);
    g->m_gameEvent->Event_CoinChange += [self](int n) {
      if (PlayUI* me = self.get()) me->Event_Coin_Change(n);
    };
    g->m_gameEvent->Event_GemChange += [self](int n) {
      if (PlayUI* me = self.get()) me->Event_Gem_Change(n);
    };
  }
  // Subscribing shows nothing until the next change, so the current balances are written once by
  // hand.
  if (GameDataMng* data = dataMng(world())) {
    Event_Coin_Change(data->m_Number_Coin);
    Event_Gem_Change(data->m_Number_Gem);
  }
}

void PlayUI::Event_Coin_Change(int gold_number) {
  if (eng::Text* t = m_Coin_Text.get()) t->text = std::to_string(gold_number);
}

void PlayUI::Event_Gem_Change(int gem_number) {
  if (eng::Text* t = m_Gem_Text.get()) t->text = std::to_string(gem_number);
}

void PlayUI::Func_Click_Change_Slime_Type() {
  GameMngBase* g = GameMngBase::Instance(world());
  SlimeSellect* slime = g ? g->m_slimeSellect.get() : nullptr;
  if (!slime) return;
  slime->Func_Change_Type_Slime();
  // The picture is chosen after the change, because it must show the type that
  // Func_Change_Type_Slime left behind.
  if (eng::Image* type = m_Image_Type.get())
    type->sprite = g->m_TypeSlime_Now == NowSlime::Plane ? m_Sprite_Full : m_Sprite_Sphere;
  slime->Func_Reset_Slime();
}

void PlayUI::Func_Click_Sound_Button(eng::Image* image) {
  GameMngBase* g = GameMngBase::Instance(world());
  SoundMng* sound = g ? g->m_soundMng.get() : nullptr;
  // Without a sound manager the button shows the off picture.
  if (image) image->sprite = sound && sound->m_isSoundOn ? m_Sound_On : m_Sound_Off;
}

// The option number passed in is ignored; the caption text alone decides.
void PlayUI::Func_Click_Sound(int) {
  eng::Dropdown* chooser = m_Dropdown_Sound.get();
  if (!chooser) return;
  eng::Image* icon = nullptr;
  if (eng::GameObject* parent = chooser->gameObject().parent())
    if (eng::GameObject* c = parent->child(1)) icon = c->getComponent<eng::Image>();
  if (icon) icon->sprite = m_Sound_On;
  const eng::Text* caption = chooser->captionText.get();
  // A missing caption becomes an empty string and so takes the "off" path below.
  const std::string choice(trimBlanks(caption ? std::string_view(caption->text) : std::string_view()));
  GameMngBase* g = GameMngBase::Instance(world());
  SoundMng* sound = g ? g->m_soundMng.get() : nullptr;
  if (choice.size() == 1 && choice[0] >= '1' && choice[0] <= '6') {
    if (sound) {
      sound->Func_Change_Sound(true);
      // The captions count from 1 and the sounds from 0: caption "3" selects sound 2.
      sound->Func_Change_Audio_Play(choice[0] - '1');
    }
    return;
  }
  // The sound manager flips its state on "off": only a sound that is on is turned off, so
  // choosing "off" twice never turns the sound back on under an "off" icon.
  if (sound && sound->m_isSoundOn) sound->Func_Change_Sound(false);
  if (icon) icon->sprite = m_Sound_Off;
}

void PlayUI::Func_Click_Button_Back() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  // The count and the two flags are what decideReward tests, so they are cleared together. A count
  // left at 2 would keep every later topping plain.
  if (MeshDeformerInput* input = g->_deformerInput.get()) input->m_Number_Coin_Reward = 0;
  g->m_isGemVideoShow = false;
  g->m_isGoldVideoShow = false;
  g->m_Number_Next_Rate = addSaturating(g->m_Number_Next_Rate, -1);
  // Stored at once, so the lowered count is kept even if the game ends right after this.
  storeSetInt(world(), GameMngBase::Key_Rate_Now, g->m_Number_Next_Rate);
  if (SlimeSellect* slime = g->m_slimeSellect.get()) slime->gameObject().setActive(false);
  if (UIMngBase* ui = g->m_uiMng.get()) ui->Func_Show_MainMenu();
}

void PlayUI::Func_Hide_Decoration() {
  if (!m_isShowDecoration) return;
  // While the player drags the decoration list the panel stays open; a later call can still close
  // it.
  if (const eng::ScrollView* scroll = m_scroll_Decoration.get(); scroll && scroll->isDragging()) return;
  if (eng::GameObject* all = m_Contain_All.get())
    if (auto* anim = all->getComponent<eng::Animator>()) anim->setBool(kFlagIsOn, false);
  m_isShowDecoration = false;
}

void PlayUI::Func_Show_Decoration_Add() {
  m_isShowDecoration = true;
  if (eng::GameObject* all = m_Contain_All.get())
    if (auto* anim = all->getComponent<eng::Animator>()) anim->setBool(kFlagIsOn, true);
  // The list is gone through on every opening, so decorations unlocked since the last one lose
  // their price tags.
  Func_Spawn_Decoration();
}

bool PlayUI::isUnlocked(const DecorationsData& record) const {
  if (!record.m_isLock) return true;
  const GameDataMng* data = dataMng(world());
  // Without the game data a locked record stays locked.
  if (!data) return false;
  const std::string_view name = trimBlanks(record.m_name);
  for (const std::string& unlocked : data->m_lise_Decoration_Unlock)
    if (unlocked == name) return true;
  return false;
}

void PlayUI::dressButton(eng::GameObject& button, const DecorationsData& record, bool tint) {
  eng::GameObject* previews = button.child(0);
  if (!previews) return;
  eng::Random& random = world().random();
  const ColorWhiteDecoration* triple = nullptr;
  // One triple is drawn per button, so its previews share a colour set. The first preview gets
  // color_1, the second color_2 and any further ones color_3.
  if (tint && !m_ListColorWhite.empty())
    triple = &m_ListColorWhite[size_t(random.range(0, int(m_ListColorWhite.size())))];
  size_t k = 0;
  for (eng::Image* image : previews->getComponentsInChildren<eng::Image>(true)) {
    if (&image->gameObject() == previews) continue;  // the holder itself is not a preview
    image->sprite = record.m_sprite;
    image->gameObject().transform().setEulerAngles({0, 0, random.range(-90.0f, 90.0f)});
    if (triple) image->color = k == 0 ? triple->color_1 : k == 1 ? triple->color_2 : triple->color_3;
    ++k;
  }
}

// Button i stands for record i. Existing children are reused and missing ones are copied from
// child 0: with one child and 30 records, the first opening makes 29 copies and the next makes
// none.
void PlayUI::Func_Spawn_Decoration() {
  GameDataMng* data = dataMng(world());
  eng::GameObject* content = m_content_Decoration.get();
  if (!data || !content) return;
  const std::vector<DecorationsData>& records = data->m_list_decorationDatas_Default;
  for (size_t i = 0; i < records.size(); ++i) {
    const DecorationsData& record = records[i];
    eng::GameObject* button = nullptr;
    if (i < content->childCount()) {
      button = content->child(i);
      // Only a record 0 that is not white gets the face of the empty choice; the others show their
      // previews.
      if (record.m_isWhite || i > 0) {
        setChildActive(*button, 0, true);
        setChildActive(*button, 1, false);
        dressButton(*button, record, record.m_isWhite);
      } else {
        setChildActive(*button, 0, false);
        setChildActive(*button, 1, true);
      }
      if (isUnlocked(record)) setChildActive(*button, 3, false);
    } else {
      eng::GameObject* original = content->child(0);
      if (!original) return;
      button = &world().instantiate(*original, content);
      // Child 0 may already show the face of the empty choice, and a copy takes that over, so both
      // faces are set again here. The price tag is set both ways below for the same reason.
      setChildActive(*button, 0, true);
      setChildActive(*button, 1, false);
      const bool locked = !isUnlocked(record);
      setChildActive(*button, 3, locked);
      if (locked)
        if (eng::GameObject* tag = button->child(3))
          if (auto* text = tag->getComponentInChildren<eng::Text>(true))
            text->text = std::to_string(record.m_money_unlock);
      dressButton(*button, record, record.m_isWhite);
    }
    if (auto* b = button->getComponent<eng::Button>()) {
      // Buttons are reused on every opening. Without this clearing, listeners would pile up and
      // one tap would run onDecorationPicked several times.
      b->onClick.removeAllListeners();
      b->onClick.clearPersistent();
      const eng::Handle<PlayUI> self(this);
      // The index and the white flag are captured by value, so the listener does not depend on a
      // reference into the catalog.
      const int index = int(i);
      const bool white = record.m_isWhite;
      b->onClick.addListener([self, index, white] {
        if (PlayUI* me = self.get()) me->onDecorationPicked(index, white);
      });
    }
  }
}

void PlayUI::onDecorationPicked(int index, bool white) {
  GameDataMng* data = dataMng(world());
  if (!data || index < 0 || size_t(index) >= data->m_list_decorationDatas_Default.size()) return;
  const DecorationsData& record = data->m_list_decorationDatas_Default[size_t(index)];
  // The lock is tested at the tap, not when the button is dressed, so a decoration just bought
  // works without rebuilding the list. The tap that buys returns here; putting the decoration on
  // takes another tap.
  if (!isUnlocked(record)) {
    Func_Buy_Decoration({}, record.m_money_unlock, index);
    return;
  }
  if (!white) {
    Func_Click_Decoration(record.m_sprite, false, nullptr);
    return;
  }
  // A white decoration is not applied yet: its picture goes to the colour picker first.
  if (UI_ColorDecoration_PlayUI* picker = _ColorDecoration_PlayUI.get()) {
    picker->gameObject().setActive(true);
    picker->Func_Init(record.m_sprite);
  }
}

void PlayUI::Func_Click_Decoration(std::shared_ptr<eng::Sprite> sprite, bool isWhite,
                                   const Color_Decoration_List* color_Decoration_List) {
  GameMngBase* g = GameMngBase::Instance(world());
  SlimeSellect* slime = g ? g->m_slimeSellect.get() : nullptr;
  if (!slime) return;
  // The empty choice only hides the topping pictures; the slime's current decoration is not
  // replaced.
  if (sprite && trimBlanks(sprite->name) == kEmptyDecoration) {
    slime->Func_Enable_Or_Disable_Topping(false);
    return;
  }
  slime->Func_Change_Decoration(sprite, isWhite ? color_Decoration_List : nullptr);
  slime->Func_Enable_Or_Disable_Topping(true);
}

void PlayUI::Func_Buy_Decoration(const std::string&, int numberGold, int number) {
  GameMngBase* g = GameMngBase::Instance(world());
  GameDataMng* data = dataMng(world());
  if (!g || !data) return;
  // A balance equal to the price is enough: 300 coins buy a decoration for 300, while 299 open the
  // shop.
  if (data->m_Number_Coin < numberGold) {
    if (UIMngBase* ui = g->m_uiMng.get()) ui->Func_Click_Coin(&transform());
    return;
  }
  const std::vector<DecorationsData>& records = data->m_list_decorationDatas_Default;
  if (number < 0 || size_t(number) >= records.size()) return;
  // The list is not gone through again after a purchase, so the tag is hidden here. It is found as
  // the parent of the button's first text label, which ties this step to the template's layout.
  if (eng::GameObject* content = m_content_Decoration.get())
    if (eng::GameObject* button = content->child(size_t(number)))
      if (auto* text = button->getComponentInChildren<eng::Text>(true))
        if (eng::GameObject* tag = text->gameObject().parent()) tag->setActive(false);
  const DecorationsData& record = records[size_t(number)];
  const int price = record.m_money_unlock;
  data->Func_Unlock_Decoration(record.m_name);
  // The event carries the new balance, not the price: 500 coins and a price of 300 send 200, which
  // Event_Coin_Change shows as it is.
  if (g->m_gameEvent) g->m_gameEvent->Event_CoinChange.invoke(data->m_Number_Coin - price);
}

}  // namespace game
