// The creator screen's step flow: set-up, the text entries, the push step's markers and the
// ends of the blend steps. The choice rows are in creator_rows.cpp, storing the finished slime
// and the two ways out in creator_store.cpp.
#include "creator/create_slime_canvas.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/catalog_source.h"
#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/ui_mng_base.h"
#include "creator/create_slime.h"
#include "creator/creator_util.h"
#include "creator/notice_create.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "services/ads_controller.h"

namespace game {

using creator::setParentShown;
using creator::setShown;

namespace {

// The text under the push bar's handle (the step number).
eng::Text* handleText(const eng::Slider* bar) {
  // The handle is searched first because the slider may hold other texts; the whole bar is the
  // fallback. Null comes back when there is no bar or no text at all, so callers must check.
  if (!bar) return nullptr;
  if (eng::Text* t = creator::firstText(bar->handleRect.get())) return t;
  return creator::firstText(&bar->gameObject());
}

void setBar(const eng::Handle<eng::Slider>& bar, float value) {
  if (eng::Slider* s = bar.get()) s->setValue(value);
}

// The tick of a push step marker is the marker's own Image.
eng::Image* tickOf(eng::GameObject* marker) {
  return marker ? marker->getComponent<eng::Image>() : nullptr;
}

}  // namespace

// Walks the name by UTF-8 character, not by byte, so the length limit counts what the player sees.
// For example, "a%é:b" is six bytes and comes out as "aéb", which counts as three characters.
std::string Func_Filter_Name(std::string_view name) {
  std::string out;
  int chars = 0;
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The lead byte gives the length: 0xC3 shifted right by 5 is 0x6, so two bytes are taken. A
    // stray continuation byte matches no pattern and counts as one, so the loop advances on
    // malformed input too.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    const std::string_view piece = name.substr(i, len);
    i += len;
    if (piece == "%" || piece == ":" || piece == ";") continue;
    // Tested after the dropped characters are skipped, so they use up none of the 16 places. The
    // loop stops when a seventeenth character worth keeping turns up.
    if (chars == CreateSlimeCanvas::kNameMaxLength) break;
    out += piece;
    ++chars;
  }
  return out;
}

bool CreateSlimeCanvas::Is_Done_Change_UI() const {
  const NoticeCreate* n = notice();
  return !n || n->m_Done_Change;
}

NoticeCreate* CreateSlimeCanvas::notice() const {
  eng::GameObject* o = m_Trans_Notice.get();
  return o ? o->getComponent<NoticeCreate>() : nullptr;
}

CreateSlime* CreateSlimeCanvas::createSlime() const {
  return creator::stage(world());
}

const TextTopBot* CreateSlimeCanvas::entry(int k) const {
  // The sign test must come before the cast, since a negative number cast to size_t would become a
  // huge index.
  if (m_slimeText && m_nowNumber >= 0 && size_t(m_nowNumber) < m_slimeText->m_textSlimeTypes.size()) {
    const auto& set = m_slimeText->m_textSlimeTypes[size_t(m_nowNumber)].m_slimeText;
    if (k >= 0 && size_t(k) < set.size()) return &set[size_t(k)];
  }
  eng::log::warning("CreateSlimeCanvas: text set " + std::to_string(m_nowNumber) + " has no entry " +
                    std::to_string(k) + "; the creator needs entries 0 to 9 in \"SlimeText\"");
  return nullptr;
}

void CreateSlimeCanvas::showEntry(const eng::Handle<eng::Text>& noticeLine) {
  if (const TextTopBot* e = entry(m_nowNumberSlime)) {
    if (eng::Text* top = m_Text_Top_Infor.get()) top->text = e->m_Text_Top;
    if (eng::Text* line = noticeLine.get()) line->text = e->m_Text_Bot;
  }
  // The count moves on even when the entry is missing, so a gap in the table does not shift the
  // texts of the later steps. With 3 on entry, entry 3 is shown and 4 is left for the next call.
  ++m_nowNumberSlime;
}

void CreateSlimeCanvas::fireNotice() {
  eng::GameObject* panel = m_Trans_Notice.get();
  if (!panel) return;
  if (auto* anim = panel->getComponent<eng::Animator>()) anim->setTrigger("Notice");
  if (NoticeCreate* n = notice()) n->m_Done_Change = false;
}

void CreateSlimeCanvas::setNoticeShown(bool shown) {
  setShown(m_Trans_Notice, shown);
}

void CreateSlimeCanvas::setHandShown(bool shown) {
  if (eng::Image* hand = m_Image_Hand.get()) hand->setEnabled(shown);
}

void CreateSlimeCanvas::setCoinShown(bool shown) {
  setShown(m_CoinObject, shown);
}

void CreateSlimeCanvas::setTouchInput(bool enabled) {
  creator::setTouchInput(world(), enabled);
}

int CreateSlimeCanvas::rewardLabelValue() const {
  eng::GameObject* button = m_Button_X2.get();
  const eng::Text* label = creator::firstText(creator::childOf(button ? button->parent() : nullptr, 0));
  // Without a label the normal reward still counts, whereas a blank or unreadable label gives 0.
  if (!label) return kRewardCoins;
  const std::string_view text = label->text;
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string_view::npos) return 0;
  try {
    size_t used = 0;
    const std::string digits(text.substr(b, e - b + 1));
    const int value = std::stoi(digits, &used);
    // std::stoi stops quietly at the first non-digit, so the consumed length is compared with the
    // whole text. "50 coins" parses as 50 with 2 of 8 characters used and is therefore rejected.
    if (used != digits.size()) throw std::invalid_argument(digits);
    return value;
  } catch (const std::exception&) {
    eng::log::warning("CreateSlimeCanvas: the x2 label \"" + label->text +
                      "\" is not a whole number; paying 0");
    return 0;
  }
}

void CreateSlimeCanvas::setRewardLabel(std::string_view text) {
  eng::GameObject* button = m_Button_X2.get();
  creator::setText(creator::childOf(button ? button->parent() : nullptr, 0), text);
}

bool CreateSlimeCanvas::endPanelShown() const {
  const eng::GameObject* end = m_EndObject.get();
  return end && end->activeInHierarchy();
}

// ---- set-up ----

void CreateSlimeCanvas::Func_Init(UIMngBase* uIMng) {
  GameMngBase* g = GameMngBase::Instance(world());
  // The flag keeps a repeated call from adding a second listener to the same event.
  if (g && g->m_gameEvent && !subscribed_) {
    subscribed_ = true;
    // The listener holds a handle and not a bare pointer, because the event hub can outlive this
    // screen; a dead handle turns the call into a no-op.
    const eng::Handle<CreateSlimeCanvas> self(this);
    g->m_gameEvent->Event_CoinChange += [self](int n) {
      if (CreateSlimeCanvas* me = self.get()) me->Event_Coin_Change(n);
    };
  }
  // The event reports only later changes, so the current balance has to be put on the display once
  // by hand.
  if (GameDataMng* data = creator::data(world())) Event_Coin_Change(data->m_Number_Coin);

  m_ListColorWhite.clear();
  m_ListColorWhite.emplace_back(eng::Color::rgb255(235, 28, 34), eng::Color::rgb255(87, 208, 253),
                                eng::Color::rgb255(242, 155, 48));
  m_ListColorWhite.emplace_back(eng::Color::rgb255(249, 176, 57), eng::Color::rgb255(58, 181, 74),
                                eng::Color::rgb255(235, 30, 121));
  m_ListColorWhite.emplace_back(eng::Color::rgb255(6, 99, 230), eng::Color::rgb255(212, 108, 158),
                                eng::Color::rgb255(108, 10, 193));

  m_uiMng = eng::Handle<UIMngBase>(uIMng);
  m_slimeText = loadSlimeText(world());
  // Must follow the palettes, because building the decoration row tints unlocked white decorations
  // from m_ListColorWhite.
  buildRows();
}

void CreateSlimeCanvas::Func_Setup_Start() {
  leaving_ = false;
  isColor = false;
  setCoinShown(false);
  m_nameDecoration.clear();
  setTouchInput(true);

  // Func_Change_Process_Slider takes the first marker without a tick as the current step, so
  // clearing all the ticks is what sends the push step back to the first marker.
  if (eng::GameObject* markers = m_Item_Tick_Process.get())
    for (size_t i = 0; i < markers->childCount(); ++i) {
      eng::GameObject* marker = markers->child(i);
      if (eng::Image* tick = tickOf(marker)) tick->setEnabled(false);
      setShown(creator::childOf(marker, 0), false);
    }

  setParentShown(m_Process_Color_Decoration.get(), false);
  setBar(m_Process_Color_Decoration, 0);
  setParentShown(m_ProCess_Image.get(), false);
  // This text is also the step counter: Func_Change_Next_Step parses it and writes back the number
  // plus one.
  if (eng::Text* t = handleText(m_ProCess_Image.get())) t->text = "1";
  setBar(m_ProCess_Image, 0);

  m_DoneChooseTypeSlime = false;
  setRewardLabel(std::to_string(kRewardCoins));

  AdsController* ads = AdsController::Instance(world());
  const bool x2Ready = ads && ads->IsReady_X2();
  // Readiness is sampled once here. If no ad is ready, the button stays hidden and a load is
  // requested, but this method does not bring the button back when the load finishes.
  setShown(m_Button_X2, x2Ready);
  if (!x2Ready && ads) ads->CreateAndLoadRewardedAd_X2();

  setShown(m_EndObject, false);
  setShown(m_Bottom, true);
  setParentShown(m_Trans_Content_Slime_Type, true);
  setParentShown(m_Trans_Content_Decorations, false);
  setParentShown(m_Trans_Content_Colors, false);

  // fireNotice clears this flag, so a visit left in the middle of a notice would otherwise start
  // the next one with the change still pending.
  if (NoticeCreate* n = notice()) n->m_Done_Change = true;

  m_nowNumberSlime = 0;
  if (const TextTopBot* e = entry(0))
    if (eng::Text* top = m_Text_Top_Infor.get()) top->text = e->m_Text_Top;
  // Set outright, not through showEntry, because entry 0 fills only the top line. Choosing a slime
  // type then continues with entry 1, even if entry 0 was missing.
  m_nowNumberSlime = 1;

  setNoticeShown(false);
  setShown(m_Done_Trans, false);
  // Applies what was unlocked since the last opening, including purchases noted during the
  // previous visit.
  refreshRows();
}

// ---- the push step ----

void CreateSlimeCanvas::Func_Change_Next_Step(bool doneStep) {
  // Fetched before showEntry, which advances m_nowNumberSlime; read afterwards, the icon would
  // belong to the following entry.
  const TextTopBot* e = entry(m_nowNumberSlime);
  NoticeCreate* n = notice();
  if (e && n)
    if (eng::Image* icon = n->m_Image_Icon_2.get()) icon->sprite = e->sprite;
  showEntry(m_Text_Notice_2);
  fireNotice();

  if (eng::Text* t = handleText(m_ProCess_Image.get())) {
    // Text that does not parse leaves 0 here, so the label restarts at "1". Normally "1" becomes
    // "2".
    int step = 0;
    try {
      step = std::stoi(t->text);
    } catch (const std::exception&) {
      eng::log::warning("CreateSlimeCanvas: the push bar's step \"" + t->text + "\" is not a number");
    }
    t->text = std::to_string(step + 1);
  }

  // The last segment hands over to the colour choice: the push bar, hand and notice go, and the
  // colour row and the balance needed for buying appear.
  if (doneStep) {
    setNoticeShown(false);
    setParentShown(m_Trans_Content_Colors, true);
    setCoinShown(true);
    setHandShown(false);
    setParentShown(m_ProCess_Image.get(), false);
  }
}

void CreateSlimeCanvas::Func_Change_Process_Slider(float number) {
  eng::GameObject* markers = m_Item_Tick_Process.get();
  if (!markers) return;
  for (size_t i = 0; i < markers->childCount(); ++i) {
    eng::GameObject* marker = markers->child(i);
    eng::Image* tick = tickOf(marker);
    // Only the first marker without a tick is updated, then the method returns. Markers that are
    // ticked or carry no Image are passed over, and when none is left nothing changes.
    if (!tick || tick->enabled()) continue;
    if (eng::GameObject* label = creator::childOf(marker, 0); label && !label->activeSelf())
      label->setActive(true);
    char buf[16];
    // Rounds to a whole percentage padded to two digits: 0.05 gives "05%", 0.456 gives "46%" and
    // 1.0 gives "100%".
    std::snprintf(buf, sizeof buf, "%02ld%%", std::lround(double(number) * 100.0));
    creator::setText(marker, buf);
    return;
  }
}

// ---- the ends of the blend steps ----

void CreateSlimeCanvas::Func_Done_Step_Blend_Color() {
  // Uses the second of the two entries a colour consumes; Func_Click_Button_Color has shown the
  // first. skipColor must move the count by the same two.
  showEntry(m_Text_Notice_2);
  fireNotice();
  setNoticeShown(false);
  setParentShown(m_Trans_Content_Decorations, true);
  setHandShown(false);
  setCoinShown(true);
  setParentShown(m_Process_Color_Decoration.get(), false);
}

void CreateSlimeCanvas::Func_Done_Step_Blend_Model() {
  // Reached after a blend and also straight from noDecoration, so it hides the bar and the row
  // itself and does not count on a blend having done so.
  setParentShown(m_Process_Color_Decoration.get(), false);
  showEntry(m_Text_Notice_2);
  setShown(m_Done_Trans, true);
  setParentShown(m_Trans_Content_Decorations, false);
  setShown(m_Bottom, false);
}

void CreateSlimeCanvas::Func_Show_End_Panel() {
  setShown(m_Done_Trans, false);
  setShown(m_EndObject, true);
  // Read by its fixed index, so the heading does not depend on how far the running count got. If
  // the entry is missing, the previous top line stays.
  if (const TextTopBot* e = entry(kEndEntry))
    if (eng::Text* top = m_Text_Top_Infor.get()) top->text = e->m_Text_Top;
}

// Only redraws the balance. The number is the new total, not a difference, and it is not stored
// here.
void CreateSlimeCanvas::Event_Coin_Change(int number) {
  creator::setText(m_CoinObject.get(), std::to_string(number));
}

}  // namespace game
