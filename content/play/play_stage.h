#pragma once
// The set the play slime is shown on, like a toy photographed on a table: under the slime's
// object "Slime" (so it shows and hides with the slime),
//   Stage                     PlayStage: places the slime's object for the shape shown,
//                             shows that shape's set and fits its shadow every frame
//   Set_Round                 the round slime's set: seen a little from above
//     Table                   a wooden table top under the slime, lit in a pool round it
//     Wall                    the wall beyond the table's far edge, a soft gradient
//     Shadow_Contact          the dense shadow where the slime touches the table
//     Shadow_Cast             the softer shadow thrown away from the light
//   Set_Flat                  the flat slime's set: the same table seen from above, the slime
//     Table_Top               lying on it
//     Shadow_Contact, Shadow_Cast
// The sets have no colliders: the touch ray sees only the slimes and their toppings. The
// shadows follow the slime: each frame they are sized and placed from the shown slime's
// deformed vertices, so a squish or a wobble moves them, and they take a little of the slime's
// colour, as light through jelly does.
#include "content/play_slimes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace content {

// Where the slime's object stands for one shape (the camera is fixed): its position and its
// lean about X (negative: the top towards the camera, so the camera looks down on it).
struct StagePose {
  eng::Vec3 position{};
  float lean = 0;
};

class PlayStage : public eng::Behaviour<PlayStage> {
 public:
  struct Shadow {
    eng::Handle<eng::SpriteRenderer> contact;
    eng::Handle<eng::SpriteRenderer> cast;
  };

  eng::Ref m_Slime_Sphere;
  eng::Ref m_Slime_Plane;
  eng::Ref m_Set_Round;
  eng::Ref m_Set_Flat;
  Shadow m_Shadow_Round;
  Shadow m_Shadow_Flat;
  StagePose m_Pose_Round;
  StagePose m_Pose_Flat;
  float m_Table_Y = 0;      // the round set's table top (the slime object's space)
  float m_Table_Top_Z = 0;  // the flat set's table top, behind the flat slime

  void onEnable() override;
  // Before the slimes move their decorations: the slime's object stands where its shape needs.
  void update() override;
  // After the slimes have moved their vertices: the shadows follow.
  void lateUpdate() override;

 private:
  void placeForShape();
  void fitRoundShadow(eng::GameObject& slime);
  void fitFlatShadow(eng::GameObject& slime);
  int shape_ = -1;  // 0 round, 1 flat, -1 not placed yet
};

// The stage object under `root`, made before the slimes so that it runs before them each frame.
PlayStage& addPlayStage(eng::World& world, eng::GameObject& root);
// Both sets under the stage's parent, made after the slimes so that the slimes draw first and
// hide the set behind them; wires the stage to the slimes and the sets.
void buildStageSets(eng::World& world, PlayStage& stage, const PlaySlimes& slimes);

}  // namespace content
