#pragma once
// The play slime of the main scene. It owns two slime objects of the same look, a round one
// ("Slime_Sphere") and a flat one ("Slime_Plane"), shows the one GameMngBase::m_TypeSlime_Now
// names, and applies every change of look to both at once: the surface material, the built-in
// 3D decoration, the 2D decoration picture and its tint. It also owns the holder of the coin
// and gem toppings and empties it whenever the slime is put away.
//
// Each slime object has two children: child 0 holds the 2D decoration pictures, child 1 the 3D
// decoration pieces; exactly one of them is shown.
#include <memory>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class GameMngBase;
class MeshDeformer;

class SlimeSellect : public eng::Behaviour<SlimeSellect> {
 public:
  // Where Func_Reset_Slime puts the two slimes back (local space of the parent).
  static constexpr eng::Vec3 kPlaneRotation{-90, 0, 0};
  static constexpr eng::Vec3 kPlanePosition{0, -0.39f, 2.84f};

  eng::Handle<GameMngBase> gameMng;
  eng::Ref m_Slime_Plane;
  eng::Ref m_Slime_Sphere;
  eng::Ref _CoinGem;  // holder of the topping objects (designer-set)

  void Func_Init(GameMngBase& gameMng);
  virtual void Func_Change_Type_Slime();
  void Func_Reset_Slime();
  // Shows the slime, gives both slimes the material, then the 3D decoration (null: none).
  virtual void Func_Change_Materials(std::shared_ptr<eng::Material> maChange, eng::Ref obj3D);
  void Func_Set_Decoration_3D(eng::Ref obj3D);
  // The 2D decoration picture on both slimes; tinted from the three colours of the list, or
  // all white without one.
  void Func_Change_Decoration(std::shared_ptr<eng::Sprite> sprite,
                              const Color_Decoration_List* color_Decoration_List);
  void Func_Enable_Or_Disable_Topping(bool isEnable);

  void onEnable() override;
  void onDisable() override;

 private:
  MeshDeformer* deformerOf(const eng::Ref& slime) const;
};

}  // namespace game
