// The game manager: start-up and the per-frame checks.
//
// Start-up, in this order (each step needs the ones before it):
//   the current slime          SlimeSellect::Func_Init shows the round or the flat slime
//   a new event hub            handlers of an earlier run of the scene die with their hub
//   the data store             balances, settings, catalogs, unlock lists; subscribes first
//   the screen manager         the home screen's labels (they read the balances)
//   the DIY list               needs the created-slime count from the data store
//   the achievements           their counters
// A manager missing from the scene is logged and skipped; the next step goes on.
#include "shell/game_mng.h"

#include "core/game_data_mng.h"
#include "core/spin_time.h"
#include "core/store_access.h"
#include "platform/log/log.h"
#include "play/slime_sellect.h"
#include "progression/archivement_ui.h"
#include "saved/diy_sime_ui.h"
#include "services/remote_controller.h"
#include "shell/start_ui.h"
#include "shell/ui_mng.h"

namespace game {

namespace {

constexpr std::string_view kTimeSpin = "Time_Spin";

// Runs one start-up step on the manager, or logs that the scene has none.
template <class T, class Step>
void initStep(const eng::Handle<T>& manager, const char* name, Step&& step) {
  if (T* m = manager.get())
    step(*m);
  else
    eng::log::warning(std::string("start-up: ") + name + " missing from the scene, skipped");
}

eng::LocalDateTime localNow(eng::World& world) {
  if (eng::LocalClock* clock = world.services().get<eng::LocalClock>()) return clock->now();
  return eng::SystemLocalClock().now();
}

}  // namespace

UIMng* GameMng::uiMng() const {
  return static_cast<UIMng*>(m_uiMng.get());
}

void GameMng::start() {
  world().time().targetFrameRate = 60;
  restoreSpinTime();
  m_Is_Rated = storeGetInt(world(), Key_Rate, 0) != 0;
  m_Number_Next_Rate = storeGetInt(world(), Key_Rate_Now, 3);
  Init();
}

void GameMng::restoreSpinTime() {
  if (!storeHasKey(world(), kTimeSpin)) return;  // keeps the earliest time: a spin is available
  std::string text = storeGetText(world(), kTimeSpin);
  if (auto parsed = parseSpinTime(text)) {
    m_Time_NextSpin = *parsed;
    return;
  }
  // Only the spin wheel writes this key, always in the right form; anything else is a damaged
  // save. Treat it as "a spin is available" rather than keep the player waiting forever.
  eng::log::warning("start-up: \"Time_Spin\" holds '" + storeTextForLog(text) +
                    "', which is not hour:minute:second|day:month:year; the spin is available now");
  m_Time_NextSpin = eng::LocalDateTime::earliest();
}

void GameMng::Init() {
  if (!m_mainCamera) m_mainCamera = eng::Handle<eng::Camera>(eng::Camera::main(world()));
  if (!m_mainCamera) eng::log::warning("start-up: the scene has no main camera");

  initStep(m_slimeSellect, "SlimeSellect", [this](SlimeSellect& s) { s.Func_Init(*this); });
  m_gameEvent = std::make_shared<GameEvent>();
  initStep(m_gameDataMng, "GameDataMng", [](GameDataMng& d) { d.Func_Init(); });
  initStep(m_uiMng, "UIMng", [](UIMngBase& ui) { static_cast<UIMng&>(ui).Func_Init(); });
  initStep(m_diySlime, "DiySimeUI", [](DiySimeUI& d) { d.Func_Init(); });
  initStep(m_achivement, "ArchivementUI", [](ArchivementUI& a) { a.Func_Init(); });
}

void GameMng::update() {
  UIMng* ui = uiMng();
  if (!ui) return;

  // Spin reminder: only ever turns the marker on; the spin wheel turns it off.
  if (eng::Image* marker = ui->spinMarker()) {
    if (!marker->enabled() && (localNow(world()) >= m_Time_NextSpin || !storeHasKey(world(), kTimeSpin)))
      marker->setEnabled(true);
  }

  // Cross-promotion: offered every frame while the button is hidden (itself or a parent).
  eng::GameObject* button = ui->m_Button_LinkGame.get();
  if (button && !button->activeInHierarchy())
    if (RemoteController* remote = RemoteController::Instance(world()))
      remote->Func_Check_Open_Link(ui->m_Button_LinkGame);
}

}  // namespace game
