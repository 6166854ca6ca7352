#pragma once
// Procedural meshes: a UV sphere, a quad and a box, with normals and texture coordinates.
//
// Winding: every triangle (a, b, c) has cross(b - a, c - a) pointing out of the shape, the
// same rule Mesh::recalculateNormals uses, so recalculated normals agree with the ones built
// here and the renderer's back-face culling keeps the outside.
#include <memory>

#include "platform/render/media.h"

namespace eng::shapes {

// A sphere around the origin. `segments` around the equator (at least 3), `rings` from pole to
// pole (at least 2). The texture seam column is doubled so u runs 0..1 without wrapping; v runs
// 0 at the bottom pole to 1 at the top.
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 32, int rings = 16);

// A rectangle in the XY plane centred on the origin, facing -Z (towards a camera that looks
// along +Z); uv (0,0) at the lower-left corner.
std::shared_ptr<Mesh> quad(float width = 1, float height = 1);

// An axis-aligned box centred on the origin; each face has its own four vertices and the whole
// 0..1 texture.
std::shared_ptr<Mesh> box(Vec3 size = Vec3::one());

}  // namespace eng::shapes
