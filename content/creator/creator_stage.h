#pragma once
// The creator's stage in the main scene: the object "CreateSlime" (GameMng::m_CreateSlime_Obj,
// hidden until the creator opens) with the CreateSlime behaviour and the surface painter's decal
// brush, and under it the slime model "Slime_Create" that the player pushes, colours and
// decorates:
//   - a round slime mesh (the play slime's shape), turned so that its front faces the camera,
//     with the denser half of its vertices on its face, numbered from the middle of the face
//     outwards (the creator pins decorations to vertices 0 to 4999, so they all land on the
//     face, where the player sees them whole);
//   - its own white slime material, a mesh collider on the slime layer for the touch ray,
//     SlimeCreate and the paintable part (off until a slime type is chosen);
//   - ten decoration children "Decoration_0".."Decoration_9", each holding a sprite renderer
//     (off) on its child "Picture", lifted towards the camera.
//
// Depth runs towards the camera: the stage is turned half round, so the model starts at local
// depth 4.5 close to the player and each push sends it one unit further in, to rest at 0.5 where
// the play slime sits.
#include "platform/scene/scene.h"

namespace game {
class GameMng;
}

namespace content::creator {

void buildCreatorStage(eng::World& world, game::GameMng& gameMng);

}  // namespace content::creator
