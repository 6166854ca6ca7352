// The game manager: start-up and the per-frame checks.
//
// The start-up seam
// -----------------
// Start-up calls managers in a fixed order (the slime, a new event hub, the data store, the
// screen manager, the DIY list, the achievements), but most of those managers live in modules
// that build on core/. So the order is written here once, and each foreign call goes through
// a slot of the world's GameMngSeam (core/game_mng_seam.h):
//
//   slimeSellect_Func_Init  ->  m_slimeSellect->Func_Init(&gameMng)    (play/)
//   uiMng_Func_Init         ->  m_uiMng->Func_Init()                   (core/ screens)
//   diySlime_Func_Init      ->  m_diySlime->Func_Init()                (saved/)
//   achivement_Func_Init    ->  m_achivement->Func_Init()              (progression/)
//   spinMarker              ->  m_uiMng->m_startUi->m_Image_RedSpin    (every frame)
//   linkGameButton          ->  m_uiMng->m_Button_LinkGame             (every frame)
//   checkOpenLink           ->  RemoteController::Instance(world())->Func_Check_Open_Link(button)
//
// A module plugs in by filling its slot before the main scene starts, for example in the
// module that owns UIMng:
//
//   void plugUIMng(eng::World& world) {
//     gameMngSeam(world).uiMng_Func_Init = [](GameMng& g) { g.m_uiMng->Func_Init(); };
//   }
//
// and the game's registration (content::registerGame) calls plugUIMng(world) once. The game
// manager calls a start-up slot only when the slot is filled AND the manager's field is set
// in the scene; otherwise it logs "start-up: UIMng not wired yet, skipped" (no slot) or
// "start-up: UIMng missing from the scene, skipped" (no object) and goes on with the next
// step. The per-frame slots are skipped quietly while they are empty or give nothing.
#include "core/game_mng.h"

#include "core/game_data_mng.h"
#include "core/game_mng_seam.h"
#include "core/spin_time.h"
#include "core/store_access.h"
#include "platform/log/log.h"

namespace game {

namespace {

constexpr std::string_view kTimeSpin = "Time_Spin";

// Whether a handle of a manager whose class this module does not see names a live component.
template <class T>
bool present(const eng::Handle<T>& handle) {
  eng::World* w = handle.world();
  return w && w->component(handle.id()) != nullptr;
}

void runStep(GameMng& self, const char* manager, const std::function<void(GameMng&)>& step, bool inScene) {
  if (!step) {
    eng::log::info(std::string("start-up: ") + manager + " not wired yet, skipped");
    return;
  }
  if (!inScene) {
    eng::log::warning(std::string("start-up: ") + manager + " missing from the scene, skipped");
    return;
  }
  step(self);
}

eng::LocalDateTime localNow(eng::World& world) {
  if (eng::LocalClock* clock = world.services().get<eng::LocalClock>()) return clock->now();
  return eng::SystemLocalClock().now();
}

}  // namespace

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

  GameMngSeam& seam = gameMngSeam(world());
  runStep(*this, "SlimeSellect", seam.slimeSellect_Func_Init, present(m_slimeSellect));

  m_gameEvent = std::make_shared<GameEvent>();

  if (GameDataMng* data = m_gameDataMng.get())
    data->Func_Init();
  else
    eng::log::warning("start-up: GameDataMng missing from the scene, skipped");

  runStep(*this, "UIMng", seam.uiMng_Func_Init, present(m_uiMng));
  runStep(*this, "DiySimeUI", seam.diySlime_Func_Init, present(m_diySlime));
  runStep(*this, "ArchivementUI", seam.achivement_Func_Init, present(m_achivement));
}

void GameMng::update() {
  GameMngSeam& seam = gameMngSeam(world());

  // Spin reminder: only ever turns the marker on; the spin wheel turns it off.
  if (eng::Component* marker = seam.spinMarker ? seam.spinMarker(*this) : nullptr) {
    if (!marker->enabled() && (localNow(world()) >= m_Time_NextSpin || !storeHasKey(world(), kTimeSpin)))
      marker->setEnabled(true);
  }

  // Cross-promotion: offered every frame while the button is hidden (itself or a parent).
  if (seam.linkGameButton && seam.checkOpenLink) {
    eng::Ref button = seam.linkGameButton(*this);
    if (button && !button->activeInHierarchy()) seam.checkOpenLink(*this, button);
  }
}

}  // namespace game
