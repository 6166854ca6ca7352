#pragma once
// A behaviour of the main scene's root that holds nothing and does nothing; kept so the scene
// has the same objects as the game's design.
#include "platform/scene/scene.h"

namespace game {

class GameSesionMng : public eng::Behaviour<GameSesionMng> {};

}  // namespace game
