#pragma once
// The calls the touch input makes into managers of other modules (sound, toppings, floating
// coins, ads, the play screen, the creator), one slot per call, each named after the operation
// it stands for. The module that owns the class fills its slots from its plug function (called
// from content::registerGame), for example the sound manager's module:
//
//   auto& seam = game::meshDeformerInputSeam(world);
//   seam.soundMng_Func_Continue_Or_Pause_Sound = [](GameMng& g, bool on) {
//     if (g.m_soundMng) g.m_soundMng->Func_Continue_Or_Pause_Sound(on);
//   };
//
// An empty slot means that module is not in this build: the touch input then skips that one
// call (no sound, no flight, ...) and goes on with the rest of its frame. Slots keep no state,
// and one seam belongs to one world (a world service, like GameMngSeam).
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class GameMng;
class MeshDeformer;

struct MeshDeformerInputSeam {
  // ---- SoundMng (GameMng::m_soundMng) ----
  // m_soundMng->Func_Continue_Or_Pause_Sound(isContinue)
  std::function<void(GameMng&, bool isContinue)> soundMng_Func_Continue_Or_Pause_Sound;
  // m_soundMng->Func_Play_Sound_Effect(audioClip)
  std::function<void(GameMng&, std::shared_ptr<eng::AudioClip>)> soundMng_Func_Play_Sound_Effect;
  // &m_soundMng->m_audioClip_Slime_Out (the release sounds), or null without a sound manager
  std::function<const std::vector<std::shared_ptr<eng::AudioClip>>*(GameMng&)> soundMng_m_audioClip_Slime_Out;

  // ---- ObjectTopping (on each topping object) ----
  // topping.getComponent<ObjectTopping>()->Func_Init(meshDeformer, posHit, isGold)
  std::function<void(eng::GameObject& topping, MeshDeformer& meshDeformer, eng::Vec3 posHit, bool isGold)>
      objectTopping_Func_Init;
  // Reads ObjectTopping::isGold and isReward into the two outputs; false when the object has
  // no ObjectTopping.
  std::function<bool(eng::GameObject& topping, bool& isGold, bool& isReward)> objectTopping_isGold_isReward;

  // ---- CoinFloating (GameMng::m_coinFloating) ----
  // m_coinFloating->Func_Move(number, screenPoint, isGold)
  std::function<void(GameMng&, int number, eng::Vec3 screenPoint, bool isGold)> coinFloating_Func_Move;

  // ---- AdsController::Instance(world()) ----
  // ShowReward_X2(continuation)
  std::function<void(std::function<void()> continuation)> adsController_ShowReward_X2;

  // ---- the play screen (PlayUI, through the screen manager) ----
  // True when the play screen exists; then playUI_Func_Hide_Decoration is called.
  std::function<bool(GameMng&)> playUI_exists;
  // playUI->Func_Hide_Decoration()
  std::function<void(GameMng&)> playUI_Func_Hide_Decoration;
  // the play screen's Effect_CoinAndGem->Func_Play(sprite, amount, isGold)
  std::function<void(GameMng&, std::shared_ptr<eng::Sprite>, int amount, bool isGold)>
      effect_CoinAndGem_Func_Play;

  // ---- the creator ----
  // &CreateSlime::m_HandCanInput of GameMng::m_CreateSlime_Obj, or null when there is none
  std::function<bool*(GameMng&)> createSlime_m_HandCanInput;
  // &SlimeCreate::m_isClick of the object's SlimeCreate, or null when it carries none
  std::function<bool*(eng::GameObject&)> slimeCreate_m_isClick;
};

// The world's seam, made empty on first use.
MeshDeformerInputSeam& meshDeformerInputSeam(eng::World& world);

}  // namespace game
