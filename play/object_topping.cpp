/*
 * Places a coin or gem topping on the slime and keeps it there. Func_Init picks the picture, finds
 * the nearest slime vertex, shows the topping and lets decideReward choose between plain and
 * reward. From then on update moves it with that vertex. The reward choice shares its count and
 * flags with the touch input and the game manager, so one topping's result limits the next.
 */
#include "play/object_topping.h"

#include <algorithm>
#include <string>

#include "core/game_mng_base.h"
#include "platform/log/log.h"
#include "platform/render/text3d.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input.h"
#include "services/ads_controller.h"

namespace game {

namespace {}  // namespace

void ObjectTopping::Func_Init(MeshDeformer& deformer, eng::Vec3 posHit, bool isGold) {
  // A drop at (3.1, -2.9) is pulled in to (2, -2.5); z is left as it came.
  posHit.x = std::clamp(posHit.x, -kClampX, kClampX);
  posHit.y = std::clamp(posHit.y, -kClampY, kClampY);

  meshDeformer = eng::Handle<MeshDeformer>(&deformer);
  isGold_ = isGold;
  if (eng::SpriteRenderer* r = spriteRenderer.get()) r->sprite = isGold ? sprite_Gold : sprite_Gem;

  // Nearest vertex: one pass in index order; only a strictly nearer vertex replaces the best,
  // so ties keep the lower index.
  const auto vertices = deformer.displacedVertices();  // local space
  const size_t n = vertices.size();
  if (n == 0) {
    eng::log::warning("ObjectTopping: the slime has no vertices yet; the topping stays where it was dropped");
    number_Vertive = -1;
  } else {
    // The vertices are in the slime's local space, so the world point is brought there before
    // distances are compared. Squared lengths give the same order without a square root.
    eng::Vec3 local = deformer.transform().inverseTransformPoint(posHit);
    size_t best = 0;
    float bestDistance = (vertices[0] - local).sqrLength();
    for (size_t i = 1; i < n; ++i) {
      float d = (vertices[i] - local).sqrLength();
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    number_Vertive = int(best);
  }

  eng::Random& random = world().random();
  float tiltX = random.range(-6.0f, 6.0f);
  float tiltY = random.range(-6.0f, 6.0f);
  transform().setLocalEulerAngles({tiltX, tiltY, 0});

  if (number_Vertive >= 0)
    followVertex();
  else
    transform().setPosition(posHit - eng::Vec3{0, 0, kLift});
  gameObject().setActive(true);

  decideReward();
}

void ObjectTopping::decideReward() {
  GameMngBase* mng = GameMngBase::Instance(world());
  MeshDeformerInput* input = mng ? mng->_deformerInput.get() : nullptr;
  eng::GameObject* badge = gameObject().child(0);

  // Tested in this order; the draw is made only when the first two hold.
  AdsController* ads = AdsController::Instance(world());
  // Gold and gem have separate flags, so a gold reward on the slime does not stop a gem one. With
  // one reward out the count test passes (1 < 2); with two it fails.
  bool reward = mng && input && ads && ads->IsReady_X2() &&
                input->m_Number_Coin_Reward < MeshDeformerInput::Default_Number_Coin_Reward &&
                world().random().range(0, 10) <= 7 &&
                !(isGold_ ? mng->m_isGoldVideoShow : mng->m_isGemVideoShow);
  if (!reward) {
    isReward_ = false;
    if (badge) badge->setActive(false);
    return;
  }

  int amount;
  if (isGold_) {
    mng->m_isGoldVideoShow = true;
    amount = world().random().range(5, MeshDeformerInput::Number_Gift_Of_Gold);
    mng->m_Number_Video_Gold = amount;
  } else {
    mng->m_isGemVideoShow = true;
    amount = world().random().range(3, MeshDeformerInput::Number_Gift_Of_Gem);
    mng->m_Number_Video_Gem = amount;
  }
  if (badge) {
    if (eng::GameObject* bg = badge->child(0))
      if (auto* r = bg->getComponent<eng::SpriteRenderer>())
        r->sprite = isGold_ ? m_Sprite_BG_Gold : m_Sprite_BG_Gem;
    if (eng::GameObject* label = badge->child(1))
      if (auto* text = label->getComponent<eng::Text3D>()) text->text = "x" + std::to_string(amount);
  }
  input->m_Number_Coin_Reward += 1;
  isReward_ = true;
  if (badge) badge->setActive(true);
  // Undoes the random tilt from Func_Init so the badge is not tilted with it; this must therefore
  // run after the tilt is set.
  transform().setLocalEulerAngles({0, 0, 0});
}

void ObjectTopping::followVertex() {
  MeshDeformer* d = meshDeformer.get();
  if (!d || number_Vertive < 0) return;
  const auto vertices = d->displacedVertices();
  // The index was found on an earlier state of the mesh. If it no longer fits the current array,
  // the topping keeps its last position.
  if (size_t(number_Vertive) >= vertices.size()) return;
  eng::Vec3 at = d->transform().transformPoint(vertices[size_t(number_Vertive)]);
  transform().setPosition(at - eng::Vec3{0, 0, kLift});
}

void ObjectTopping::update() {
  if (number_Vertive >= 0) followVertex();
}

}  // namespace game
