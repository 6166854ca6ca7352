#pragma once
// Touches become squishes. Every frame a ray goes from the main camera through each touch that
// is not over a UI element; a hit on a slime pushes its mesh at the hit point (just outside
// the surface) and keeps the squish sound going; letting go plays a short slime-out sound.
// While the player squishes the play slime a timer drops coin and gem toppings onto it, and a
// tap on a topping collects it (a plain one flies to the counter, a reward one offers a video).
// In creator mode the same touches squish the creator's slime and nothing drops.
//
// The ray sees two layers: "Slime" (the slimes' mesh colliders, the creator's model) and
// "CoinGem" (the toppings' box colliders, tagged "CoinGem").
//
// It reaches the sound manager, the floating coins and the play screen through the game
// manager's fields, the ad service directly, and the creator's stage and model through the
// bases in play/creator_touch.h.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class GameMngBase;
class MeshDeformer;

inline constexpr const char* kSlimeLayer = "Slime";
inline constexpr const char* kToppingLayer = "CoinGem";
inline constexpr const char* kToppingTag = "CoinGem";

class MeshDeformerInput : public eng::Behaviour<MeshDeformerInput> {
 public:
  static constexpr int Default_Number_Coin_Reward = 2;
  static constexpr int Number_Gift_Of_Gold = 10;
  static constexpr int Number_Gift_Of_Gem = 5;

  int m_Number_Coin_Reward = 0;    // reward toppings now on the slime
  float force = 10;                // push strength
  float forceOffset = 0.1f;        // push point this far outside the surface, along its normal
  eng::Ref m_3D_Gold_Gem;          // topping template
  eng::Ref m_Content_3D_Gold_Gem;  // holder of the topping objects (the pool)
  eng::Ref m_ObjCreate;            // first creator object a touch hit
  bool m_isOn = false;             // a touch squishes a slime now
  float m_TimeCount = 0;           // seconds to the next drop
  float m_Time_Delay_Coin = 1;     // seconds between drops
  bool isDrag = false;             // a squish is in progress; topping colliders are off
  bool m_isInteractive = false;    // a touch pushed the play slime in the last pass
  std::shared_ptr<eng::Sprite> m_Sprite_Gem;
  std::shared_ptr<eng::Sprite> m_Sprite_Gold;
  eng::Vec2 m_PosPointer{};  // last pointer position (recorded only)
  eng::Vec3 m_PosTopping{};  // last tapped topping's position (recorded only)

  void start() override;
  void update() override;
  void onDisable() override;

  void HandleInput();
  void Func_Gold_Gem_Topping(const eng::RaycastHit& hit, bool isGold);

 private:
  void PlaySlimeOut(GameMngBase& g);
  void PauseSound(GameMngBase& g);
  void SetToppingColliders(bool enabled);
  void CollectTopping(GameMngBase& g, eng::GameObject& topping, const eng::Camera& camera);
  const eng::Camera* MainCamera(GameMngBase& g) const;

  int rayMask_ = 0;
};

}  // namespace game
