#pragma once
// A bounding volume tree over a mesh's triangles, in the mesh's own space, for ray casts and
// box queries against meshes that move every frame.
//
// Layout: nodes in depth-first order (a node's left child follows it, `first` holds the right
// child), 32 bytes each; leaves hold up to kLeafSize triangles whose vertex indices are copied
// into `tris_` in leaf order, so a leaf reads one contiguous run; each leaf also lists its
// distinct vertices for refits.
//
// Trade-off: when only the vertices moved (the slime being squished), the tree is refitted
// bottom-up in one linear pass instead of rebuilt; the split structure stays, the boxes grow
// with the surface. Refitting keeps every query exact (boxes always enclose their triangles),
// only the pruning gets worse as the shape drifts from the one the tree was built for, so the
// tree is rebuilt when its boxes have grown well past their built size or the topology changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/geometry.h"
#include "platform/render/media.h"

namespace eng::physics {

struct MeshRayHit {
  float t = 0;
  uint32_t triangle = 0;  // index of the triangle in Mesh::indices / 3
  float u = 0, v = 0;     // point = a*(1-u-v) + b*u + c*v
};

class MeshBvh {
 public:
  // Large leaves: a deformed mesh is refitted every frame and ray-cast only a few times, and
  // refit time falls faster with leaf size than ray time rises (bench/raycast_mesh.cpp on the
  // 19,600-triangle slime: leaves of 4 refit in 108 us / ray 0.68 us, 32 in 43 us / 0.83 us;
  // with the refit as it is now, 32 in 19.2 us / 0.83 us and 64 in 13.5 us / 1.03 us, so a
  // frame with two touch rays is 5 us shorter with 64).
  static constexpr uint32_t kLeafSize = 64;

  // Brings the tree in line with `mesh`: nothing when its version is the one seen last (and no
  // invalidate() came since), a refit when only vertices moved (the same topology counter), a
  // rebuild otherwise.
  void update(const std::shared_ptr<const Mesh>& mesh);
  // The next update() looks at the mesh again even if its version did not change.
  void invalidate() { dirty_ = true; }
  bool needsUpdate(const Mesh* mesh) const;

  // Nearest hit in mesh space; `direction` need not be unit length.
  bool raycast(Vec3 origin, Vec3 direction, float maxT, bool twoSided, MeshRayHit* hit) const;

  // Calls fn(triangleIndex, a, b, c) for every triangle whose box meets `box`.
  template <class Fn>
  void forEachTriangleIn(const Aabb& box, Fn&& fn) const;

  Aabb bounds() const { return nodes_.empty() ? Aabb{} : nodes_[0].box; }
  size_t triangleCount() const { return triIds_.size(); }
  uint64_t rebuilds() const { return rebuilds_; }
  uint64_t refits() const { return refits_; }

 private:
  struct Node {
    Aabb box;
    uint32_t first = 0;  // leaf: first triangle slot; inner: right child
    uint32_t count = 0;  // 0 for inner nodes
  };
  void rebuild(const Mesh& mesh);
  void refit(const Mesh& mesh);
  uint32_t build(uint32_t begin, uint32_t end, std::vector<Vec3>& centroids, int depth);

  std::shared_ptr<const Mesh> mesh_;  // kept so the pointer we compare cannot be reused
  uint64_t version_ = 0;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;         // of the index list the tree was built from
  uint64_t topologyVersion_ = 0;  // the mesh's topology counter then
  std::vector<Node> nodes_;
  std::vector<uint32_t> tris_;    // 3 vertex indices per slot, leaf order
  std::vector<uint32_t> triIds_;  // original triangle index per slot
  struct Range {
    uint32_t begin, end;
  };
  std::vector<uint32_t> leafVerts_;  // distinct vertex indices of each leaf, for refits
  std::vector<Range> leafRanges_;    // per node: its run in leafVerts_ (leaves only)
  float areaRatio_ = 0;              // all node areas over the root's, after the last refit
  float builtAreaRatio_ = 0;
  bool dirty_ = true;
  uint64_t rebuilds_ = 0;
  uint64_t refits_ = 0;
};

template <class Fn>
void MeshBvh::forEachTriangleIn(const Aabb& box, Fn&& fn) const {
  if (nodes_.empty() || !mesh_) return;
  const std::vector<Vec3>& verts = mesh_->vertices;
  uint32_t stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    if (!n.box.overlaps(box)) continue;
    if (n.count == 0) {
      uint32_t self = uint32_t(&n - nodes_.data());
      stack[top++] = n.first;
      stack[top++] = self + 1;
      continue;
    }
    for (uint32_t s = n.first; s < n.first + n.count; ++s) {
      const uint32_t* t = &tris_[size_t(s) * 3];
      fn(triIds_[s], verts[t[0]], verts[t[1]], verts[t[2]]);
    }
  }
}

}  // namespace eng::physics
