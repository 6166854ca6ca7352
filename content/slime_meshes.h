#pragma once
// The two play slimes as procedural meshes, and the icosphere they are made from.
//
// Both are a subdivided icosahedron (every vertex has five or six neighbours, all triangles
// nearly equal), reshaped: the round slime is squashed and widened at the bottom so it sits
// like a soft blob; the flat slime is a thin lentil in the XZ plane facing +Y (the play scene
// turns it to face the camera). Every vertex is its own: no seam is doubled, so recomputed
// normals stay smooth everywhere. Texture coordinates are a planar projection onto the side
// the player looks at (XY for the round slime, XZ for the flat one), which has no seam either.
//
// Subdivision s gives 10 * 4^s + 2 vertices: 4 -> 2,562; 5 -> 10,242; 6 -> 40,962.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content {

inline constexpr const char* kRoundSlimeMesh = "Slime_Sphere_Mesh";
inline constexpr const char* kFlatSlimeMesh = "Slime_Plane_Mesh";

// A unit icosphere around the origin, counter-clockwise seen from outside, with normals and
// planar XY texture coordinates; its Mesh::coarse triangles are those of one subdivision less,
// over the same vertex array.
std::shared_ptr<eng::Mesh> makeIcosphere(int subdivisions, float radius = 1.0f);

// The round play slime (10,242 vertices; about 2.1 wide and 1.4 tall in mesh units).
std::shared_ptr<eng::Mesh> makeRoundSlimeMesh();
// The flat play slime (10,242 vertices; 2 across, 0.32 thick, in mesh units).
std::shared_ptr<eng::Mesh> makeFlatSlimeMesh();

// Registers both under kRoundSlimeMesh and kFlatSlimeMesh (once per world).
void registerSlimeMeshes(eng::World& world);

}  // namespace content
