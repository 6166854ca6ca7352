/*
 * Runs the home screen's counters, tabs, sliding panels and music. Func_Init shows the current
 * balances and then subscribes to the event hub for later changes, so the data store and the hub
 * must be ready before it. A tab press moves the highlight first and then slides the panels, with
 * m_Obj_nowSlider remembering which panel the next slide leaves from. The settings and spin
 * buttons share openScreen, which creates a screen once and reuses it.
 */
#include "shell/start_ui.h"

#include <string>

#include "core/game_data_mng.h"
#include "core/show_screen.h"
#include "core/sound_mng.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/event_system.h"
#include "saved/diy_sime_ui.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"

namespace game {

namespace {

void tintTab(eng::GameObject& tab, eng::Color color) {
  if (eng::GameObject* icon = tab.child(1))
    if (auto* image = icon->getComponent<eng::Image>()) image->color = color;
  if (eng::GameObject* label = tab.child(2))
    if (auto* text = label->getComponent<eng::Text>()) text->color = color;
}

void fire(eng::GameObject& panel, const char* trigger) {
  if (auto* anim = panel.getComponent<eng::Animator>()) anim->setTrigger(trigger);
}

}  // namespace

void StartUI::Func_Init(UIMng* uiMng) {
  m_uiMng = eng::Handle<UIMng>(uiMng);
  // Gives the first tab press a panel to slide out and a position to compare with.
  if (eng::GameObject* layout = m_Content_Layout.get())
    m_Obj_nowSlider = eng::Ref(layout->findChild("Gallery"));
  GameMng* g = GameMng::Instance(world());
  if (!g) return;
  // The music follows the home screen from now on (onEnable / onDisable); the sound manager
  // may not have been there yet when the screen was first shown.
  if (SoundMng* sound = g->m_soundMng.get()) sound->Func_Home_Music(gameObject().activeInHierarchy());
  if (GameDataMng* data = g->m_gameDataMng.get()) {
    Event_Coin_Change(data->m_Number_Coin);
    Event_Gem_Change(data->m_Number_Gem);
  }
  if (!g->m_gameEvent) return;
  // The listeners capture a handle rather than this, so an event sent after the screen is gone
  // does nothing.
  const eng::Handle<StartUI> self(this);
  g->m_gameEvent->Event_CoinChange += [self](int number) {
    if (StartUI* me = self.get()) me->Event_Coin_Change(number);
  };
  g->m_gameEvent->Event_GemChange += [self](int number) {
    if (StartUI* me = self.get()) me->Event_Gem_Change(number);
  };
}

// May run before the game manager or the sound manager is available; Func_Init sets the music
// again for that case.
void StartUI::onEnable() {
  GameMng* g = GameMng::Instance(world());
  if (SoundMng* sound = g ? g->m_soundMng.get() : nullptr) sound->Func_Home_Music(true);
}

void StartUI::onDisable() {
  GameMng* g = GameMng::Instance(world());
  if (SoundMng* sound = g ? g->m_soundMng.get() : nullptr) sound->Func_Home_Music(false);
}

void StartUI::Func_Button_Change_Panel(eng::GameObject* obj) {
  // A panel already active in the scene ignores the press, so its slide is not started again.
  if (!obj || obj->activeInHierarchy()) return;

  const eng::Color grey{m_color_r, m_color_g, m_color_b, m_color_a};
  if (eng::GameObject* bar = m_trans_BottomButton.get()) {
    // An active child 0 marks a tab as selected. The loop does not stop at the first one, so no
    // earlier highlight stays lit.
    for (size_t i = 0; i < bar->childCount(); ++i) {
      eng::GameObject* tab = bar->child(i);
      if (!tab || tab->childCount() == 0) continue;
      eng::GameObject* highlight = tab->child(0);
      if (!highlight->activeSelf()) continue;
      highlight->setActive(false);
      tintTab(*tab, grey);
    }
  }

  // The tab just pressed is the UI's current selection.
  auto* events = world().system<eng::ui::EventSystem>();
  // With nothing selected no tab lights up, but the panel below still changes.
  if (eng::GameObject* tab = events ? events->selected() : nullptr) {
    m_now_Trans = eng::Ref(tab);
    if (eng::GameObject* highlight = tab->child(0)) highlight->setActive(true);
    tintTab(*tab, eng::Color::white());
  }

  obj->setActive(true);
  eng::GameObject* now = m_Obj_nowSlider.get();
  if (now && now != obj) {
    // Sibling order decides the direction. Going from panel 0 to panel 2, the old one leaves to
    // the left and the new one enters from the right; going back from 2 to 0 mirrors both.
    if (now->siblingIndex() < obj->siblingIndex()) {
      fire(*now, "Off-Left");
      fire(*obj, "On-Right");
    } else {
      fire(*now, "Off-Right");
      fire(*obj, "On-Left");
    }
  }
  m_Obj_nowSlider = eng::Ref(obj);
}

void StartUI::openScreen(eng::Ref& slot, const char* templateName) {
  // A missing template leaves the slot empty, so the next press tries again.
  if (!slot) {
    eng::Resources& res = world().resources();
    eng::GameObject* original = res.hasTemplate(templateName) ? res.loadTemplate(templateName) : nullptr;
    if (!original) {
      eng::log::warning(std::string("StartUI: the template \"") + templateName +
                        "\" is not in this build; staying on the home screen");
      return;
    }
    slot = eng::Ref(&world().instantiate(*original, gameObject().parent()));
  }
  // Reached only with a screen to show, so a failed press leaves the native ads as they were.
  enableDisableNativeAds(world(), false);
  slot->setAsLastSibling();
  showScreen(slot.get());
}

void StartUI::Func_Button_Setting() {
  openScreen(m_Obj_Setting, "Setting_UI");
}

void StartUI::Func_Button_Click_Spin() {
  openScreen(m_Obj_Spin, "Spin");
}

void StartUI::Event_Coin_Change(int number) {
  if (eng::Text* t = m_Text_Coin.get()) t->text = std::to_string(number);
}

void StartUI::Event_Gem_Change(int number) {
  if (eng::Text* t = m_Text_Gem.get()) t->text = std::to_string(number);
}

}  // namespace game
