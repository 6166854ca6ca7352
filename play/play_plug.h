#pragma once
// How the play module (and the sound manager) plug into the seams of the game manager and the
// touch input. content::registerGame calls plugPlay once per world.
//
//   GameMngSeam.slimeSellect_Func_Init                 -> SlimeSellect::Func_Init(gameMng)
//   MeshDeformerInputSeam.soundMng_*                   -> SoundMng (GameMng::m_soundMng)
//   MeshDeformerInputSeam.objectTopping_*              -> ObjectTopping on the topping object
//   MeshDeformerInputSeam.coinFloating_Func_Move       -> CoinFloating (GameMng::m_coinFloating)
//
// The slots for the ads, the play screen (and its reward effect) and the creator are filled by
// their own modules.
#include "platform/scene/scene.h"

namespace game {

void plugPlay(eng::World& world);

}  // namespace game
