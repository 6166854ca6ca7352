/*
 * Connects the slime selector, sound, topping and floating coin slots to the objects that do the
 * work. Each lambda looks up its target when it is called, not when it is plugged in, so the
 * managers may be created or replaced later. If the target is missing, the call does nothing, or
 * returns null or false. Plugging again just overwrites the same slots.
 */
#include "play/play_plug.h"

#include "core/game_mng.h"
#include "core/game_mng_seam.h"
#include "core/sound_mng.h"
#include "play/coin_floating.h"
#include "play/mesh_deformer_input_seam.h"
#include "play/object_topping.h"
#include "play/slime_sellect.h"

namespace game {

void plugPlay(eng::World& world) {
  gameMngSeam(world).slimeSellect_Func_Init = [](GameMng& g) {
    if (SlimeSellect* s = g.m_slimeSellect.get()) s->Func_Init(g);
  };

  MeshDeformerInputSeam& input = meshDeformerInputSeam(world);
  input.soundMng_Func_Continue_Or_Pause_Sound = [](GameMng& g, bool isContinue) {
    if (SoundMng* s = g.m_soundMng.get()) s->Func_Continue_Or_Pause_Sound(isContinue);
  };
  input.soundMng_Func_Play_Sound_Effect = [](GameMng& g, std::shared_ptr<eng::AudioClip> clip) {
    if (SoundMng* s = g.m_soundMng.get()) s->Func_Play_Sound_Effect(std::move(clip));
  };
  input.soundMng_m_audioClip_Slime_Out =
      [](GameMng& g) -> const std::vector<std::shared_ptr<eng::AudioClip>>* {
    SoundMng* s = g.m_soundMng.get();
    // The pointer leads into the sound manager's own list, so it is good only while that manager
    // lives and should not be kept.
    return s ? &s->m_audioClip_Slime_Out : nullptr;
  };
  input.objectTopping_Func_Init = [](eng::GameObject& topping, MeshDeformer& deformer, eng::Vec3 posHit,
                                     bool isGold) {
    if (auto* t = topping.getComponent<ObjectTopping>()) t->Func_Init(deformer, posHit, isGold);
  };
  input.objectTopping_isGold_isReward = [](eng::GameObject& topping, bool& isGold, bool& isReward) {
    auto* t = topping.getComponent<ObjectTopping>();
    // On false both outputs keep the caller's values.
    if (!t) return false;
    isGold = t->isGold();
    isReward = t->isReward();
    return true;
  };
  input.coinFloating_Func_Move = [](GameMng& g, int number, eng::Vec3 screenPoint, bool isGold) {
    if (CoinFloating* c = g.m_coinFloating.get()) c->Func_Move(number, screenPoint, isGold);
  };
}

}  // namespace game
