/*
 * Turns touches into slime squishes, gold and gem drops, and pickups. Each frame update() either
 * ends the squish (pointer not held, or over the UI) or lets HandleInput cast a ray per finger: a
 * slime that is hit gets a push through its MeshDeformer, a tagged piece goes to CollectTopping.
 * m_isOn carries over between frames and marks a squish whose sound is running, so its end is
 * noticed once. isDrag marks a press that has reached the slime outside the creator; until the
 * pointer goes up, the pieces' colliders stay off and none is collected.
 */
#include "play/mesh_deformer_input.h"

#include "core/game_mng_base.h"
#include "core/sound_mng.h"
#include "core/ui_mng_base.h"
#include "platform/physics/physics.h"
#include "play/coin_floating.h"
#include "play/creator_touch.h"
#include "play/effect_coin_and_gem.h"
#include "play/mesh_deformer.h"
#include "play/object_topping.h"
#include "play/play_ui.h"
#include "services/ads_controller.h"

namespace game {

void MeshDeformerInput::start() {
  m_TimeCount = m_Time_Delay_Coin;
  rayMask_ = 0;
  // A negative number from define() stays out of the mask, because shifting by it is undefined.
  for (const char* name : {kSlimeLayer, kToppingLayer})
    if (int layer = eng::layers(world()).define(name); layer >= 0) rayMask_ |= 1 << layer;
}

// update() no longer runs once this is disabled, so a squish sound still playing has to be paused
// here.
void MeshDeformerInput::onDisable() {
  if (GameMngBase* g = GameMngBase::Instance(world())) PauseSound(*g);
}

// May still return null when neither camera exists; HandleInput tests for that before it casts a
// ray.
const eng::Camera* MeshDeformerInput::MainCamera(GameMngBase& g) const {
  if (eng::Camera* c = g.m_mainCamera.get()) return c;
  return eng::Camera::main(world());
}

void MeshDeformerInput::PauseSound(GameMngBase& g) {
  if (SoundMng* sound = g.m_soundMng.get()) sound->Func_Continue_Or_Pause_Sound(false);
}

void MeshDeformerInput::PlaySlimeOut(GameMngBase& g) {
  SoundMng* sound = g.m_soundMng.get();
  if (!sound || sound->m_audioClip_Slime_Out.empty()) return;
  // The upper bound is exclusive: 3 clips give 0 to 2. The empty list has already returned, as it
  // has no valid index.
  int pick = world().random().range(0, int(sound->m_audioClip_Slime_Out.size()));
  sound->Func_Play_Sound_Effect(sound->m_audioClip_Slime_Out[size_t(pick)]);
}

namespace {

// The creator's stage while the creator is in use, or null.
CreatorStageTouch* creatorStage(GameMngBase& g) {
  eng::GameObject* stage = g.m_CreateSlime_Obj.get();
  return stage ? stage->getComponent<CreatorStageTouch>() : nullptr;
}

void clearClick(const eng::Ref& object) {
  if (eng::GameObject* o = object.get())
    if (auto* marker = o->getComponent<CreatorModelTouch>()) marker->m_isClick = false;
}

PlayUI* playScreen(GameMngBase& g) {
  UIMngBase* ui = g.m_uiMng.get();
  return ui ? ui->m_playUi.get() : nullptr;
}

}  // namespace

// Switches the holder's direct children, including inactive ones waiting for reuse. With the
// colliders off, a dragging finger's ray passes through the pieces to the slime beneath.
void MeshDeformerInput::SetToppingColliders(bool enabled) {
  eng::GameObject* holder = m_Content_3D_Gold_Gem.get();
  if (!holder) return;
  for (size_t i = 0; i < holder->childCount(); ++i)
    if (eng::GameObject* c = holder->child(i))
      if (auto* box = c->getComponent<eng::BoxCollider>()) box->setEnabled(enabled);
}

void MeshDeformerInput::update() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  eng::Input& in = world().input();
  m_PosPointer = in.pointerPosition();
  bool overUi = in.isPointerOverUI();
  if (!in.pointerHeld() || overUi) {
    m_isInteractive = false;
    PauseSound(*g);
    // m_isOn must be tested before it is cleared below. A squish that ends because the pointer is
    // over the UI stops without the release sound.
    if (m_isOn && !overUi) PlaySlimeOut(*g);
    m_isOn = false;
    clearClick(m_ObjCreate);
  } else {
    HandleInput();
  }
  // Outside the branch above, so a press that ends over the UI also restores the colliders and
  // gives the hand back to the creator's stage.
  if (in.pointerUp()) {
    if (isDrag) SetToppingColliders(true);
    isDrag = false;
    if (CreatorStageTouch* stage = creatorStage(*g)) stage->m_HandCanInput = true;
  }
}

void MeshDeformerInput::HandleInput() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  eng::Input& in = world().input();
  const eng::Camera* camera = MainCamera(*g);

  // Once per pass however many fingers are down: two fingers do not drop twice as fast.
  if (in.touchCount() > 0 && !g->m_Is_Create) m_TimeCount -= float(world().time().deltaTime);

  for (const eng::Touch& touch : in.touches()) {
    if (in.isPointerOverUI(touch.fingerId)) continue;
    if (PlayUI* play = playScreen(*g)) play->Func_Hide_Decoration();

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
    // In the creator a touch only deforms: no piece is collected, no drop falls and isDrag stays
    // as it was.
    if (g->m_Is_Create) {
      CreatorStageTouch* stage = creatorStage(*g);
      if (stage && !stage->m_HandCanInput) {
        // The creator has taken the hand away from the slime: no squish now.
        if (m_isOn) {
          PauseSound(*g);
          if (!in.isPointerOverUI()) PlaySlimeOut(*g);
          m_isOn = false;
          clearClick(m_ObjCreate);
        }
        continue;
      }
      deformer = hitObject->getComponent<MeshDeformer>();
      if (!deformer) continue;
    } else {
      if (hitObject->tag == kToppingTag && !isDrag && camera) CollectTopping(*g, *hitObject, *camera);
      if (m_TimeCount <= 0) {
        // A full delay starts again, so with a positive delay a second finger in the same pass
        // finds the timer running and drops nothing.
        m_TimeCount = m_Time_Delay_Coin;
        int draw = world().random().range(0, 10);
        Func_Gold_Gem_Topping(hit, draw <= 5);  // 6 drops in 10 are gold
      }
      deformer = hitObject->getComponent<MeshDeformer>();
      if (!deformer) continue;
      m_isInteractive = true;
      // Tested before isDrag is set, so the colliders are switched off once per drag and not on
      // every frame.
      if (!isDrag) SetToppingColliders(false);
      isDrag = true;
    }

    if (auto* marker = hitObject->getComponent<CreatorModelTouch>()) {
      marker->m_isClick = true;
      if (!m_ObjCreate) m_ObjCreate = eng::Ref(hitObject);
    }
    m_isOn = true;
    if (SoundMng* sound = g->m_soundMng.get()) sound->Func_Continue_Or_Pause_Sound(true);
    // Vertices are pushed away from the given point, so it is lifted off the surface along the
    // normal to make the dent go inward (for a positive valueChange). The deformer multiplies the
    // force by the frame time, which is why this is called every frame while the finger stays
    // down.
    deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
  }
}

// Deactivating the piece also frees it for reuse by Func_Gold_Gem_Topping. An ordinary piece pays
// 1 at once; a reward piece pays only through the ad's callback.
void MeshDeformerInput::CollectTopping(GameMngBase& g, eng::GameObject& topping, const eng::Camera& camera) {
  const ObjectTopping* info = topping.getComponent<ObjectTopping>();
  if (!info) return;
  const bool isGold = info->isGold();
  const bool isReward = info->isReward();
  topping.setActive(false);
  if (SoundMng* sound = g.m_soundMng.get()) sound->Func_Play_Pickup(isGold);
  m_PosTopping = topping.transform().position();
  if (isReward) {
    (isGold ? g.m_isGoldVideoShow : g.m_isGemVideoShow) = false;
    m_Number_Coin_Reward -= 1;
    AdsController* ads = AdsController::Instance(world());
    if (!ads) return;
    // The amount is read when the reward is earned, not now.
    eng::Handle<MeshDeformerInput> self(this);
    // The callback can run after this object is gone, so it holds a handle instead of `this` and
    // looks up each object again; if one is missing, it does nothing.
    ads->ShowReward_X2([self, isGold] {
      MeshDeformerInput* input = self.get();
      GameMngBase* gm = input ? GameMngBase::Instance(input->world()) : nullptr;
      PlayUI* play = gm ? playScreen(*gm) : nullptr;
      Effect_CoinAndGem* effect = play ? play->_Effect_CoinAndGem.get() : nullptr;
      if (!effect) return;
      if (isGold)
        effect->Func_Play(input->m_Sprite_Gold, gm->m_Number_Video_Gold, true);
      else
        effect->Func_Play(input->m_Sprite_Gem, gm->m_Number_Video_Gem, false);
    });
  } else if (CoinFloating* floating = g.m_coinFloating.get()) {
    floating->Func_Move(1, camera.worldToScreenPoint(m_PosTopping), isGold);
  }
}

void MeshDeformerInput::Func_Gold_Gem_Topping(const eng::RaycastHit& hit, bool isGold) {
  eng::GameObject* hitObject = hit.object.get();
  MeshDeformer* deformer = hitObject ? hitObject->getComponent<MeshDeformer>() : nullptr;
  if (!deformer) return;
  eng::GameObject* holder = m_Content_3D_Gold_Gem.get();
  if (!holder) return;
  eng::Random& rnd = world().random();
  // The upper bound is exclusive, so gold drops 2 or 3 pieces and gems drop 1.
  int count = isGold ? rnd.range(2, 4) : 1;
  for (int n = 0; n < count; ++n) {
    eng::GameObject* topping = nullptr;
    // An inactive child of the holder is reused first; the template is copied only when none is
    // free.
    for (size_t i = 0; i < holder->childCount() && !topping; ++i)
      if (eng::GameObject* c = holder->child(i); c && !c->activeSelf()) topping = c;
    if (!topping) {
      eng::GameObject* original = m_3D_Gold_Gem.get();
      if (!original) return;
      topping = &world().instantiate(*original, holder);
    }
    // A fresh copy may arrive active, so this gives Func_Init an inactive piece in both cases.
    topping->setActive(false);
    // Float bounds: pieces of one drop scatter up to 1 unit sideways and 1.5 up or down around the
    // hit point, at the same depth.
    float dx = rnd.range(-1.0f, 1.0f);
    float dy = rnd.range(-1.5f, 1.5f);
    if (auto* t = topping->getComponent<ObjectTopping>())
      t->Func_Init(*deformer, hit.point + eng::Vec3{dx, dy, 0}, isGold);
  }
}

}  // namespace game
