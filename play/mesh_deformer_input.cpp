#include "play/mesh_deformer_input.h"

#include "core/game_mng.h"
#include "platform/physics/physics.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input_seam.h"

namespace game {

void MeshDeformerInput::start() {
  m_TimeCount = m_Time_Delay_Coin;
  rayMask_ = 0;
  for (const char* name : {kSlimeLayer, kToppingLayer})
    if (int layer = eng::layers(world()).define(name); layer >= 0) rayMask_ |= 1 << layer;
}

void MeshDeformerInput::onDisable() {
  if (GameMng* g = GameMng::Instance(world())) PauseSound(*g);
}

const eng::Camera* MeshDeformerInput::MainCamera(GameMng& g) const {
  if (eng::Camera* c = g.m_mainCamera.get()) return c;
  return eng::Camera::main(world());
}

void MeshDeformerInput::PauseSound(GameMng& g) {
  auto& seam = meshDeformerInputSeam(world());
  if (seam.soundMng_Func_Continue_Or_Pause_Sound) seam.soundMng_Func_Continue_Or_Pause_Sound(g, false);
}

void MeshDeformerInput::PlaySlimeOut(GameMng& g) {
  auto& seam = meshDeformerInputSeam(world());
  if (!seam.soundMng_m_audioClip_Slime_Out || !seam.soundMng_Func_Play_Sound_Effect) return;
  const auto* clips = seam.soundMng_m_audioClip_Slime_Out(g);
  if (!clips || clips->empty()) return;
  int pick = world().random().range(0, int(clips->size()));
  seam.soundMng_Func_Play_Sound_Effect(g, (*clips)[size_t(pick)]);
}

void MeshDeformerInput::SetToppingColliders(bool enabled) {
  eng::GameObject* holder = m_Content_3D_Gold_Gem.get();
  if (!holder) return;
  for (size_t i = 0; i < holder->childCount(); ++i)
    if (eng::GameObject* c = holder->child(i))
      if (auto* box = c->getComponent<eng::BoxCollider>()) box->setEnabled(enabled);
}

void MeshDeformerInput::update() {
  GameMng* g = GameMng::Instance(world());
  if (!g) return;
  eng::Input& in = world().input();
  auto& seam = meshDeformerInputSeam(world());
  m_PosPointer = in.pointerPosition();
  bool overUi = in.isPointerOverUI();
  if (!in.pointerHeld() || overUi) {
    m_isInteractive = false;
    PauseSound(*g);
    if (m_isOn && !overUi) PlaySlimeOut(*g);
    m_isOn = false;
    if (eng::GameObject* created = m_ObjCreate.get(); created && seam.slimeCreate_m_isClick)
      if (bool* isClick = seam.slimeCreate_m_isClick(*created); isClick && *isClick) *isClick = false;
  } else {
    HandleInput();
  }
  if (in.pointerUp()) {
    if (isDrag) SetToppingColliders(true);
    isDrag = false;
    if (seam.createSlime_m_HandCanInput)
      if (bool* hand = seam.createSlime_m_HandCanInput(*g)) *hand = true;
  }
}

void MeshDeformerInput::HandleInput() {
  GameMng* g = GameMng::Instance(world());
  if (!g) return;
  eng::Input& in = world().input();
  auto& seam = meshDeformerInputSeam(world());
  const eng::Camera* camera = MainCamera(*g);

  // Once per pass however many fingers are down: two fingers do not drop twice as fast.
  if (in.touchCount() > 0 && !g->m_Is_Create) m_TimeCount -= float(world().time().deltaTime);

  for (const eng::Touch& touch : in.touches()) {
    if (in.isPointerOverUI(touch.fingerId)) continue;
    if (seam.playUI_exists && seam.playUI_exists(*g) && seam.playUI_Func_Hide_Decoration)
      seam.playUI_Func_Hide_Decoration(*g);

    eng::RaycastHit hit;
    if (!camera || !eng::physics::raycast(world(), camera->screenPointToRay(touch.position),
                                          eng::physics::kInfinity, rayMask_, &hit)) {
      m_isInteractive = false;
      if (m_isOn) PlaySlimeOut(*g);
      m_isOn = false;
      PauseSound(*g);
      continue;
    }
    eng::GameObject* hitObject = hit.object.get();
    if (!hitObject) continue;

    MeshDeformer* deformer = nullptr;
    if (g->m_Is_Create) {
      bool* hand = seam.createSlime_m_HandCanInput ? seam.createSlime_m_HandCanInput(*g) : nullptr;
      if (hand && !*hand) {
        // The creator has taken the hand away from the slime: no squish now.
        if (m_isOn) {
          PauseSound(*g);
          if (!in.isPointerOverUI()) PlaySlimeOut(*g);
          m_isOn = false;
          if (eng::GameObject* created = m_ObjCreate.get(); created && seam.slimeCreate_m_isClick)
            if (bool* isClick = seam.slimeCreate_m_isClick(*created)) *isClick = false;
        }
        continue;
      }
      deformer = hitObject->getComponent<MeshDeformer>();
      if (!deformer) continue;
    } else {
      if (hitObject->tag == kToppingTag && !isDrag && camera) CollectTopping(*g, *hitObject, *camera);
      if (m_TimeCount <= 0) {
        m_TimeCount = m_Time_Delay_Coin;
        int draw = world().random().range(0, 10);
        Func_Gold_Gem_Topping(hit, draw <= 5);  // 6 drops in 10 are gold
      }
      deformer = hitObject->getComponent<MeshDeformer>();
      if (!deformer) continue;
      m_isInteractive = true;
      if (!isDrag) SetToppingColliders(false);
      isDrag = true;
    }

    if (seam.slimeCreate_m_isClick)
      if (bool* isClick = seam.slimeCreate_m_isClick(*hitObject)) {
        *isClick = true;
        if (!m_ObjCreate) m_ObjCreate = eng::Ref(hitObject);
      }
    m_isOn = true;
    if (seam.soundMng_Func_Continue_Or_Pause_Sound) seam.soundMng_Func_Continue_Or_Pause_Sound(*g, true);
    deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
  }
}

void MeshDeformerInput::CollectTopping(GameMng& g, eng::GameObject& topping, const eng::Camera& camera) {
  auto& seam = meshDeformerInputSeam(world());
  bool isGold = false, isReward = false;
  if (!seam.objectTopping_isGold_isReward || !seam.objectTopping_isGold_isReward(topping, isGold, isReward))
    return;
  topping.setActive(false);
  m_PosTopping = topping.transform().position();
  if (isReward) {
    (isGold ? g.m_isGoldVideoShow : g.m_isGemVideoShow) = false;
    m_Number_Coin_Reward -= 1;
    if (!seam.adsController_ShowReward_X2) return;
    // The amount is read when the reward is earned, not now.
    eng::Handle<MeshDeformerInput> self(this);
    seam.adsController_ShowReward_X2([self, isGold] {
      MeshDeformerInput* input = self.get();
      GameMng* gm = input ? GameMng::Instance(input->world()) : nullptr;
      if (!gm) return;
      auto& s = meshDeformerInputSeam(input->world());
      if (!s.effect_CoinAndGem_Func_Play) return;
      if (isGold)
        s.effect_CoinAndGem_Func_Play(*gm, input->m_Sprite_Gold, gm->m_Number_Video_Gold, true);
      else
        s.effect_CoinAndGem_Func_Play(*gm, input->m_Sprite_Gem, gm->m_Number_Video_Gem, false);
    });
  } else if (seam.coinFloating_Func_Move) {
    seam.coinFloating_Func_Move(g, 1, camera.worldToScreenPoint(m_PosTopping), isGold);
  }
}

void MeshDeformerInput::Func_Gold_Gem_Topping(const eng::RaycastHit& hit, bool isGold) {
  eng::GameObject* hitObject = hit.object.get();
  MeshDeformer* deformer = hitObject ? hitObject->getComponent<MeshDeformer>() : nullptr;
  if (!deformer) return;
  eng::GameObject* holder = m_Content_3D_Gold_Gem.get();
  if (!holder) return;
  auto& seam = meshDeformerInputSeam(world());
  eng::Random& rnd = world().random();
  int count = isGold ? rnd.range(2, 4) : 1;
  for (int n = 0; n < count; ++n) {
    eng::GameObject* topping = nullptr;
    for (size_t i = 0; i < holder->childCount() && !topping; ++i)
      if (eng::GameObject* c = holder->child(i); c && !c->activeSelf()) topping = c;
    if (!topping) {
      eng::GameObject* original = m_3D_Gold_Gem.get();
      if (!original) return;
      topping = &world().instantiate(*original, holder);
    }
    topping->setActive(false);
    float dx = rnd.range(-1.0f, 1.0f);
    float dy = rnd.range(-1.5f, 1.5f);
    if (seam.objectTopping_Func_Init)
      seam.objectTopping_Func_Init(*topping, *deformer, hit.point + eng::Vec3{dx, dy, 0}, isGold);
  }
}

}  // namespace game
