#pragma once
// The seam between the game manager's fixed start-up order and the managers that other
// modules build (see the top of core/game_mng.cpp for how a module plugs in).
//
// One seam per world, kept as a world service. Each slot is one call the game manager makes;
// an empty slot means "that module is not wired into this build", and the game manager skips
// the step with a log line instead of calling into nothing. Slots are plain functions of the
// game manager, so they keep no state of their own and two worlds never share one.
#include <functional>

#include "platform/scene/scene.h"

namespace game {

class GameMng;

struct GameMngSeam {
  // ---- start-up, called in this order around the data store's Func_Init ----
  // m_slimeSellect->Func_Init(&gameMng)
  std::function<void(GameMng&)> slimeSellect_Func_Init;
  // m_uiMng->Func_Init()
  std::function<void(GameMng&)> uiMng_Func_Init;
  // m_diySlime->Func_Init()
  std::function<void(GameMng&)> diySlime_Func_Init;
  // m_achivement->Func_Init()
  std::function<void(GameMng&)> achivement_Func_Init;

  // ---- every frame ----
  // The home screen's spin marker image (m_uiMng->m_startUi->m_Image_RedSpin), or null while
  // the home screen is not there. The game manager only ever enables it.
  std::function<eng::Component*(GameMng&)> spinMarker;
  // The cross-promotion button object (m_uiMng->m_Button_LinkGame), or an empty Ref.
  std::function<eng::Ref(GameMng&)> linkGameButton;
  // RemoteController::Instance(world())->Func_Check_Open_Link(button), when the client exists.
  std::function<void(GameMng&, eng::Ref button)> checkOpenLink;
};

// The world's seam, made empty on first use.
GameMngSeam& gameMngSeam(eng::World& world);

}  // namespace game
