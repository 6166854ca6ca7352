#pragma once
// One coin or gem topping on the play slime. A drop pins it to the slime vertex nearest the
// drop point; every frame it follows that vertex, so it rides on every dent and wobble. Some
// drops become reward toppings: they show a badge with an amount ("x5") and, when tapped, offer
// the X2 rewarded video for that amount.
//
// Template layout: a box collider, tag "CoinGem"; child 0 is the reward badge, whose child 0 is
// the badge background (a SpriteRenderer) and child 1 the amount (a Text3D).
//
// Reward rules (with the counters on GameMngBase and MeshDeformerInput): at most one gold and one
// gem reward topping at a time, and none while two are out; only when an X2 ad is loaded.
#include <memory>

#include "platform/math/vec.h"
#include "platform/render/media.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace game {

class MeshDeformer;

class ObjectTopping : public eng::Behaviour<ObjectTopping> {
 public:
  // The drop point is clamped into this box (world units) before the nearest vertex is sought.
  static constexpr float kClampX = 2.0f;
  static constexpr float kClampY = 2.5f;
  // A topping sits this far in front of its vertex (towards the camera): about half a topping,
  // so a coin on the sloping top of the slime is not cut in half by the surface behind it.
  static constexpr float kLift = 0.2f;

  int number_Vertive = -1;  // the pinned vertex; -1 until the first Func_Init
  eng::Handle<MeshDeformer> meshDeformer;
  std::shared_ptr<eng::Sprite> sprite_Gold;
  std::shared_ptr<eng::Sprite> sprite_Gem;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  std::shared_ptr<eng::Sprite> m_Sprite_BG_Gold;
  std::shared_ptr<eng::Sprite> m_Sprite_BG_Gem;

  bool isGold() const { return isGold_; }
  bool isReward() const { return isReward_; }

  // Expects the topping hidden; pins it at posHit (world), shows it and decides whether it is a
  // reward topping.
  void Func_Init(MeshDeformer& meshDeformer, eng::Vec3 posHit, bool isGold);

  void update() override;

 private:
  void followVertex();
  void decideReward();

  bool isGold_ = false;
  bool isReward_ = false;
};

}  // namespace game
