#pragma once
// Procedural meshes: a UV sphere, a quad, a box and a star prism, with normals and texture
// coordinates, and a way to combine them into one mesh.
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

// A flat star of `points` tips (at least 3) in the XY plane, extruded `depth` along Z and
// centred on the origin: tips at `outer` from the centre, the notches between them at `inner`,
// the first tip on +Y. Flat faces (each side its own vertices); the caps' texture is the star's
// square seen from -Z.
std::shared_ptr<Mesh> starPrism(int points = 5, float outer = 0.5f, float inner = 0.25f, float depth = 0.2f);

// Adds `part` to `into`, each vertex scaled by `scale` and then moved by `offset`, with every
// vertex of the part given `color` (vertices of `into` without a colour get white first).
// Scale components must be positive: a mirrored part would wind inward.
void append(Mesh& into, const Mesh& part, Vec3 offset = {}, Vec3 scale = Vec3::one(),
            Color color = Color::white());

}  // namespace eng::shapes
