#pragma once
// The creator's blending stage: the slime model in front of the camera that reacts to the
// player's finger. Three timed stages advance only while the finger holds the model (its
// SlimeCreate::m_isClick):
//   push             the model moves from depth 4.5 to 0.5 in four segments of T seconds each;
//                    the finger must be lifted between segments
//   colour blend     the model's colour fades from white to m_Color_Select over 2T seconds
//   decoration blend decoration sprites appear one after another over 2T seconds
// It drives the creator screen's bars and step markers and tells the screen when a stage is
// done (CreateSlimeCanvas, reached through UIMngBase::m_Obj_CreateSlimeMenu).
//
// The stage object is GameMngBase::m_CreateSlime_Obj; the screen manager shows it when the creator
// opens (which resets the stage) and the creator hides it on leaving (which cleans it up).
//
// Layout it relies on (set on the stage object):
//   m_Obj_Slime    the model: a MeshRenderer with its own material, a collider for the touch
//                  ray, SlimeCreate, the surface painter's Paintable; each child holds one
//                  decoration sprite (a SpriteRenderer on the child or under it)
//   m_paintDecal   the surface painter's decal brush
#include <memory>

#include "platform/math/vec.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "play/creator_touch.h"

namespace eng {
class DecalPainter;
}

namespace game {

class CreateSlimeCanvas;

class CreateSlime : public eng::Behaviour<CreateSlime, CreatorStageTouch> {
 public:
  static constexpr float m_Min_Z_Axis = 4.5f;  // depth where the push starts
  static constexpr float m_Max_Z_Axis = 0.5f;  // depth where it ends

  int m_Number_Decorations = 10;                    // decoration sprites one decoration blend is paced for
  eng::Ref m_Obj_Slime;                             // the model
  eng::Color m_Color_Select = eng::Color::white();  // chosen colour
  eng::Vec3 posStart{};                             // local position at the start of the current push segment
  eng::Vec3 posEnd{};                               // and at its end
  float m_Time_To_Change = 2;                   // T: seconds of holding per push segment; a blend takes 2T
  float m_NowFill = 0;                          // push bar value at the start of the current segment
  eng::Handle<eng::DecalPainter> m_paintDecal;  // the surface painter's brush
  bool m_isDone = false;                        // the push step is complete
  bool m_isChangeColor = false;                 // the colour blend is running
  bool m_isBlendModel = false;                  // the decoration blend is running
  // m_HandCanInput (CreatorStageTouch): false between push segments until the finger is lifted
  bool m_isPawn = true;                         // a decoration reveal is due
  float m_TimeNextSpawn = 0;                    // clock value after which the next sprite is switched on

  // The stage clock.
  float m_Time() const { return time_; }
  void set_m_Time(float t) { time_ = t; }

  void onEnable() override;   // resets the stage
  void onDisable() override;  // cleans it up
  void update() override;

  // The type's texture on the model, which becomes paintable.
  void Func_Setup_Material(std::shared_ptr<eng::Texture> texture2D);

  void Func_MoveObject();
  void Func_Blend_Color();
  void Func_Blend_Model_3D();

 private:
  bool held() const;
  CreateSlimeCanvas* canvas() const;
  void setTouchInput(bool enabled);
  void setHand(bool shown);
  void setModelColor(eng::Color c);

  float time_ = 2;
  // The brush as the scene set it up, put back on every opening so a new creation's pushes
  // do not paint the previous creation's decoration.
  std::shared_ptr<eng::Texture> decalStart_;
  bool decalStartKnown_ = false;
};

}  // namespace game
