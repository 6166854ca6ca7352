/*
 * Switches between the home screen and the play, creator, slime array, shop, rating and mini-game
 * screens. createScreen makes a screen on first use and a ref keeps it; if the template is missing
 * the ref stays empty and the next request tries again. The play screen and the mini-games finish
 * their switch in a callback given to adsShowInter, so callers must not assume the switch is done
 * on return. Those callbacks hold a handle to this manager and stop if it is gone. Func_Init
 * passes this manager to the home screen.
 */
#include "shell/ui_mng.h"

#include "creator/create_slime_canvas.h"
#include "core/show_screen.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "play/play_ui.h"
#include "play/slime_sellect.h"
#include "saved/diy_sime_ui.h"
#include "services/ads_controller.h"
#include "services/analytic_mng.h"
#include "shell/game_mng.h"
#include "shell/start_ui.h"

namespace game {

namespace {

// The currency shop's template name is a build setting.
constexpr std::string_view kCurrencyShopSetting = "currency_shop_template";
constexpr std::string_view kCurrencyShopDefault = "Shop_Currency";

void setShown(const eng::Ref& ref, bool shown) {
  if (eng::GameObject* o = ref.get()) o->setActive(shown);
}

// Null when the game manager or its slime is missing, so callers test the result before use.
eng::GameObject* slimeObject(eng::World& world) {
  GameMng* g = GameMng::Instance(world);
  SlimeSellect* slime = g ? g->m_slimeSellect.get() : nullptr;
  return slime ? &slime->gameObject() : nullptr;
}

}  // namespace

// The layer is found by position: reordering this object's children changes where the rating popup
// and the shop are placed.
eng::GameObject* UIMng::homeLayer() const {
  return gameObject().child(0);
}

// Returns null, with nothing created, when the template is absent or does not load. The last
// argument only names the screen in the log.
eng::GameObject* UIMng::createScreen(std::string_view templateName, eng::GameObject* parent,
                                     const char* what) {
  eng::Resources& res = world().resources();
  if (!res.hasTemplate(templateName)) {
    eng::log::warning(std::string("UIMng: the ") + what + " template \"" + std::string(templateName) +
                      "\" is not in this build; staying on the home screen");
    return nullptr;
  }
  eng::GameObject* original = res.loadTemplate(templateName);
  if (!original) return nullptr;
  return &world().instantiate(*original, parent);
}

void UIMng::Func_Init() {
  if (StartUI* start = m_startUi.get())
    start->Func_Init(this);
  else
    eng::log::warning("UIMng: no home screen (m_startUi) in the scene");
}

void UIMng::Func_Show_PlayMenu(bool) {
  // Camera and PlayUI setup happen only on creation; later calls go straight to the ad and the
  // switch.
  if (!m_Obj_PlayMenu) {
    eng::GameObject* play = createScreen(Key_PlayMenu, m_Canvas_All.get(), "play screen");
    if (!play) return;
    play->setAsLastSibling();
    if (auto* canvas = play->getComponent<eng::Canvas>()) {
      canvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
      // Needs m_mainCamera, which GameMng::Init looks up before it initialises this manager.
      if (GameMng* g = GameMng::Instance(world())) canvas->worldCamera = g->m_mainCamera;
      canvas->planeDistance = 2;
    }
    // Stored before PlayUI is looked for, so a screen without one is still kept and not created a
    // second time.
    m_Obj_PlayMenu = eng::Ref(play);
    if (PlayUI* playUi = play->getComponent<PlayUI>()) {
      m_playUi = eng::Handle<PlayUI>(playUi);
      playUi->Func_SetUp_Coin_Pos();
      playUi->Func_Init();
    } else {
      eng::log::warning("UIMng: the play screen has no PlayUI on its root");
    }
  }
  const eng::Handle<UIMng> self(this);
  adsShowInter(world(), [self] {
    UIMng* me = self.get();
    if (!me) return;
    // Opening the creator switches the slime object off, so it has to be switched on again for
    // play.
    if (eng::GameObject* slime = slimeObject(me->world())) slime->setActive(true);
    setShown(me->m_Obj_MainCanvas, false);
    setShown(me->m_Obj_PlayMenu, true);
  });
}

void UIMng::Func_Show_MainMenu() {
  showScreen(m_Obj_MainCanvas.get());
  setShown(m_Obj_PlayMenu, false);
  GameMng* g = GameMng::Instance(world());
  // The popup is due once the count is 0 or lower. GameMng::start reads the count, with 3 as the
  // default; at 3, 2 or 1 this returns, and it does not change the count itself.
  if (!g || g->m_Is_Rated || g->m_Number_Next_Rate > 0) return;
  if (!m_Rate_Obj) {
    eng::GameObject* rate = createScreen("Rate", homeLayer(), "rating popup");
    if (!rate) return;
    m_Rate_Obj = eng::Ref(rate);
  }
  showScreen(m_Rate_Obj.get());
}

void UIMng::Func_Show_CreateSlimeMenu() {
  // Without the creator in the build the player stays home, and out of creator mode, or the
  // play slime would never drop toppings again.
  if (!m_Obj_CreateSlimeMenu && !world().resources().hasTemplate(Key_CreateSlimeMenu)) {
    // Called just for its warning: the template is known to be missing, so it returns before the
    // null parent is used.
    createScreen(Key_CreateSlimeMenu, nullptr, "creator");  // logs
    if (GameMng* g = GameMng::Instance(world())) g->m_Is_Create = false;
    return;
  }
  // Home gets its "Off" trigger instead of being deactivated here, so it is still active while the
  // creator is set up.
  if (eng::GameObject* home = m_Obj_MainCanvas.get())
    if (auto* anim = home->getComponent<eng::Animator>()) anim->setTrigger("Off");
  GameMng* g = GameMng::Instance(world());
  if (g) setShown(g->m_CreateSlime_Obj, true);
  if (eng::GameObject* slime = slimeObject(world())) slime->setActive(false);

  if (!m_Obj_CreateSlimeMenu) {
    eng::GameObject* creator = createScreen(Key_CreateSlimeMenu, m_Canvas_All.get(), "creator");
    if (!creator) return;
    creator->setAsLastSibling();
    m_Obj_CreateSlimeMenu = eng::Ref(creator);
    if (CreateSlimeCanvas* canvas = creator->getComponent<CreateSlimeCanvas>())
      canvas->Func_Init(this);
    else
      eng::log::warning("UIMng: the creator screen has no CreateSlimeCanvas on its root");
  }
  // Still sliding out from the last visit, the screen is switched off before it is set up, so it
  // opens afresh (core/show_screen.h).
  if (m_Obj_CreateSlimeMenu->activeSelf()) m_Obj_CreateSlimeMenu->setActive(false);
  // Func_Init runs once, at creation, but Func_Setup_Start runs on each visit. It is called while
  // the screen is inactive, so the setup is done before the screen is shown.
  if (CreateSlimeCanvas* canvas = m_Obj_CreateSlimeMenu->getComponent<CreateSlimeCanvas>())
    canvas->Func_Setup_Start();
  m_Obj_CreateSlimeMenu->setActive(true);
}

void UIMng::Func_Show_SlimeArray() {
  // Created on the first visit only; later visits show the same object again.
  if (!m_Obj_SlimeArray) {
    eng::GameObject* array = createScreen(Key_SlimeArray, m_Canvas_All.get(), "slime array");
    if (!array) return;
    m_Obj_SlimeArray = eng::Ref(array);
  }
  showScreen(m_Obj_SlimeArray.get());
}

void UIMng::Func_Load_Game(const std::string& m_sceneName) {
  // A launch that cannot happen sends nothing and changes nothing: no event, no launch count
  // (the splash would be skipped), no overlay left over the home screen.
  if (!world().hasScene(m_sceneName)) {
    eng::log::warning("UIMng: the mini-game scene \"" + m_sceneName +
                      "\" is not in this build; staying on the home screen");
    setShown(m_Object_Loading, false);
    return;
  }
  AnalyticMng::Func_Send_Custom_Event(world(), m_sceneName, "", "Game");
  // Set to 1 rather than counted up, which is enough for SplashImage: it hides at start for any
  // count above 0.
  adsSetCount(world(), 1);
  const eng::Handle<UIMng> self(this);
  // The scene name is captured by value, because the caller's string may be gone when the callback
  // runs.
  adsShowInter(world(), [self, m_sceneName] {
    UIMng* me = self.get();
    if (!me) return;
    if (eng::GameObject* loading = me->m_Object_Loading.get()) {
      loading->setActive(true);
      loading->setAsLastSibling();
    }
    // The overlay goes up before the load, so a refused load has to take it down again or it would
    // cover the home screen.
    if (!me->world().loadScene(m_sceneName)) setShown(me->m_Object_Loading, false);
  });
}

// One shop object serves all callers and is moved to where it is needed. A null trans, or this
// manager's own transform, means the home layer; any other transform becomes the shop's parent.
void UIMng::Func_Click_Coin(eng::Transform* trans) {
  eng::Transform* own = &transform();
  eng::GameObject* layer = homeLayer();
  if (!m_CurrencyShop_Obj) {
    std::string name(kCurrencyShopDefault);
    // Without a settings service the default template name is used.
    if (auto* settings = world().services().get<eng::Settings>())
      name = settings->getText(kCurrencyShopSetting, kCurrencyShopDefault);
    eng::GameObject* shop = createScreen(name, layer, "currency shop");
    if (!shop) return;
    m_CurrencyShop_Obj = eng::Ref(shop);
  }
  eng::GameObject& shop = *m_CurrencyShop_Obj;
  const bool overScreen = trans && trans != own;
  if (overScreen) {
    shop.setParent(&trans->gameObject());
  } else if (layer) {
    shop.setParent(layer);
    // Directly below the counters, so they stay on top of the shop. Moving the shop out of
    // the list first shifts the counters down by one when the shop was above them, which the
    // target index accounts for; the shop lands in the same place on every opening.
    if (eng::GameObject* counters = layer->findChild("Coin-Gem")) {
      // Example: with the shop at 1 and the counters at 3, the target becomes 2, and the counters
      // stay at 3 above it. With the counters at 1 and the shop at 2, the target stays 1 and the
      // counters move up to 2.
      size_t at = counters->siblingIndex();
      if (shop.siblingIndex() < at) --at;
      shop.setSiblingIndex(at);
    }
  }
  // Done after the parent is settled, so the shop fills its present parent whatever scale or
  // position it had under the last one.
  shop.transform().localScale = eng::Vec3::one();
  shop.transform().rectData() = eng::ui::stretched();
  shop.transform().localPosition = {};
  // Only the home layer has counters to keep above the shop; over another screen it goes to the
  // front.
  if (overScreen) shop.setAsLastSibling();
  enableDisableNativeAds(world(), false);
  showScreen(&shop);
}

// Null when the home screen or its marker is missing; GameMng::update tests for that each frame
// and skips the reminder.
eng::Image* UIMng::spinMarker() const {
  StartUI* start = m_startUi.get();
  return start ? start->m_Image_RedSpin.get() : nullptr;
}

}  // namespace game
