#pragma once
// The two play slimes of the main scene: "Slime_Sphere" (shown first) and "Slime_Plane", each
// a MeshDeformer over its own copy of a procedural slime mesh (content/slime_meshes.h), drawn
// by a MeshRenderer and hit by the touch ray through a MeshCollider on the "Slime" layer.
// Each has the two decoration holders the deformer expects: child 0 "Decoration_2D" with the
// 2D pictures pinned to vertices, child 1 "Decoration_3D" (hidden) with the 3D pieces.
// Around them, the set they are shown on (content/play/play_stage.h).
#include "platform/scene/scene.h"

namespace content {

struct PlaySlimes {
  eng::Ref sphere;
  eng::Ref plane;
};

// The deformer tuning of the play slimes: soft, and wobbling a little before it settles.
struct PlaySlimeTuning {
  float springForce = 14;
  float damping = 4.5f;
  float valueChange = 5;
};

// Builds both slimes under `parent` (the slime selection's object), the sphere first, with
// their set.
PlaySlimes buildPlaySlimes(eng::World& world, eng::GameObject& parent, PlaySlimeTuning tuning = {});

}  // namespace content
