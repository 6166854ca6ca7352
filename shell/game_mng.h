#pragma once
// The game manager: the hub of the main scene. Its fields (core/game_mng_base.h) are the
// references through which every behaviour reaches the other managers; this class runs the
// start-up sequence in a fixed order and the two per-frame checks. It sits above every
// subsystem and calls each of them directly.
//
// It lives and dies with the main scene; returning from a mini-game builds the scene again and
// runs start-up again with a new event hub.
#include "core/game_mng_base.h"
#include "core/singleton.h"

namespace game {

class UIMng;

class GameMng : public Singleton<GameMng, GameMngBase> {
 public:
  // The start-up of Init() below; called only from this behaviour's own start.
  void Init();

  void start() override;
  void update() override;

  // The screen manager, as the class that runs the screens (m_uiMng holds its base).
  UIMng* uiMng() const;

 private:
  void restoreSpinTime();
};

}  // namespace game
