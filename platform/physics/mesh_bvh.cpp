#include "platform/physics/mesh_bvh.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace eng::physics {

namespace {
constexpr int kMaxDepth = 48;  // traversal stacks hold 64 entries
// Refitted boxes may grow this much (total node area over root area, against the built tree)
// before a rebuild pays for itself.
constexpr float kRebuildGrowth = 1.6f;
float axisOf(Vec3 v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
}  // namespace

bool MeshBvh::needsUpdate(const Mesh* mesh) const {
  if (!mesh) return mesh_ != nullptr;
  // Sizes are compared as well as the version: a mesh edited without markDirty() must never
  // leave the tree pointing past its vertex array.
  return dirty_ || mesh != mesh_.get() || mesh->version != version_ ||
         mesh->vertices.size() != vertexCount_ || mesh->indices.size() != indexCount_;
}

void MeshBvh::update(const std::shared_ptr<const Mesh>& mesh) {
  if (!needsUpdate(mesh.get())) return;
  // The triangles are the ones the tree was built from while the topology counter stands: a
  // refit then needs no look at the index list (the sizes still guard against an edit that
  // skipped markDirty, so nothing reads past the arrays).
  bool sameTopology = mesh && mesh == mesh_ && !nodes_.empty() && mesh->vertices.size() == vertexCount_ &&
                      mesh->indices.size() == indexCount_ && mesh->topologyVersion == topologyVersion_;
  mesh_ = mesh;
  dirty_ = false;
  if (!mesh) {
    nodes_.clear();
    tris_.clear();
    triIds_.clear();
    indexCount_ = 0;
    vertexCount_ = 0;
    return;
  }
  version_ = mesh->version;
  if (sameTopology) {
    ++refits_;
    refit(*mesh);
    if (areaRatio_ <= builtAreaRatio_ * kRebuildGrowth) return;
  }
  rebuild(*mesh);
}

void MeshBvh::rebuild(const Mesh& mesh) {
  ++rebuilds_;
  vertexCount_ = mesh.vertices.size();
  indexCount_ = mesh.indices.size();
  topologyVersion_ = mesh.topologyVersion;
  nodes_.clear();
  triIds_.clear();
  tris_.clear();
  const auto& verts = mesh.vertices;
  const auto& idx = mesh.indices;
  std::vector<Vec3> centroids;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) continue;
    triIds_.push_back(uint32_t(i / 3));
    centroids.push_back((verts[idx[i]] + verts[idx[i + 1]] + verts[idx[i + 2]]) / 3.0f);
  }
  if (triIds_.empty()) return;
  nodes_.reserve(triIds_.size() * 2 / kLeafSize + 1);
  tris_.resize(triIds_.size() * 3);
  build(0, uint32_t(triIds_.size()), centroids, 0);
  for (size_t s = 0; s < triIds_.size(); ++s)
    for (size_t k = 0; k < 3; ++k) tris_[s * 3 + k] = idx[size_t(triIds_[s]) * 3 + k];
  // Each leaf's distinct vertices: neighbouring triangles share them, so a refit reads about
  // half as many vertices as it would triangle by triangle.
  leafVerts_.clear();
  leafRanges_.assign(nodes_.size(), {0, 0});
  std::vector<uint32_t> scratch;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (n.count == 0) continue;
    scratch.assign(tris_.begin() + long(n.first) * 3, tris_.begin() + long(n.first + n.count) * 3);
    std::sort(scratch.begin(), scratch.end());
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
    leafRanges_[i] = {uint32_t(leafVerts_.size()), uint32_t(leafVerts_.size() + scratch.size())};
    leafVerts_.insert(leafVerts_.end(), scratch.begin(), scratch.end());
  }
  refit(mesh);
  builtAreaRatio_ = areaRatio_;
}

uint32_t MeshBvh::build(uint32_t begin, uint32_t end, std::vector<Vec3>& centroids, int depth) {
  uint32_t self = uint32_t(nodes_.size());
  nodes_.emplace_back();
  Aabb cb;
  for (uint32_t i = begin; i < end; ++i) cb.grow(centroids[i]);
  Vec3 ext = cb.extent();
  int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
  uint32_t count = end - begin;
  if (count <= kLeafSize || depth >= kMaxDepth || axisOf(ext, axis) <= 0) {
    nodes_[self].first = begin;
    nodes_[self].count = count;
    return self;
  }
  // Middle of the centroid bounds on the longest axis; the object median when that puts
  // everything on one side.
  float split = axisOf(cb.center(), axis);
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; ++i) order[i] = begin + i;
  auto mid = std::partition(order.begin(), order.end(),
                            [&](uint32_t i) { return axisOf(centroids[i], axis) < split; });
  if (mid == order.begin() || mid == order.end()) {
    mid = order.begin() + count / 2;
    std::nth_element(order.begin(), mid, order.end(), [&](uint32_t a, uint32_t b) {
      float ca = axisOf(centroids[a], axis), cb2 = axisOf(centroids[b], axis);
      return ca < cb2 || (ca == cb2 && a < b);
    });
  }
  // Apply the permutation to the id and centroid runs.
  std::vector<uint32_t> ids(count);
  std::vector<Vec3> cs(count);
  for (uint32_t i = 0; i < count; ++i) {
    ids[i] = triIds_[order[i]];
    cs[i] = centroids[order[i]];
  }
  std::copy(ids.begin(), ids.end(), triIds_.begin() + begin);
  std::copy(cs.begin(), cs.end(), centroids.begin() + begin);
  uint32_t m = begin + uint32_t(mid - order.begin());
  build(begin, m, centroids, depth + 1);
  uint32_t right = build(m, end, centroids, depth + 1);
  nodes_[self].first = right;
  nodes_[self].count = 0;
  return self;
}

void MeshBvh::refit(const Mesh& mesh) {
  const Vec3* verts = mesh.vertices.data();
  const uint32_t* leaf = leafVerts_.data();
  float area = 0;
#if defined(__SSE2__)
  // x, y, z of a vertex in one register: a 16-byte load, whose fourth lane (the next vertex's
  // x) is never looked at. The last vertex has no fourth float that is ours to read; a leaf's
  // list is sorted, so if the leaf has it, it is the list's last entry.
  const uint32_t lastVertex = uint32_t(vertexCount_ - 1);
  auto load = [verts](uint32_t v) { return _mm_loadu_ps(&verts[v].x); };
  auto loadLast = [verts](uint32_t v) { return _mm_setr_ps(verts[v].x, verts[v].y, verts[v].z, 0.0f); };
  auto boxLo = [](const Aabb& b) { return _mm_loadu_ps(&b.lo.x); };  // lo x y z, hi x
  auto boxHi = [](const Aabb& b) { return _mm_loadu_ps(&b.hi.x); };  // hi x y z, the node's first
  __m128 areaSum[2] = {_mm_setzero_ps(), _mm_setzero_ps()};
#endif
  static_assert(offsetof(Node, first) == offsetof(Node, box) + sizeof(Aabb) && sizeof(Aabb) == 24,
                "a box's hi and the node's first are one 16-byte run");
  // Children come after their parent, so one backward pass sees children first.
  for (size_t i = nodes_.size(); i-- > 0;) {
    Node& n = nodes_[i];
#if defined(__SSE2__)
    __m128 lo, hi;
    if (n.count > 0) {
      const uint32_t* t = leaf + leafRanges_[i].begin;
      const uint32_t* end = leaf + leafRanges_[i].end;
      // The vertices in list order (this operand order keeps std::min/max's pick).
      bool hasLast = end[-1] == lastVertex;
      if (hasLast) --end;
      lo = hi = t < end ? load(*t) : loadLast(lastVertex);
      // Two vertices a step into two pairs of bounds, so the loads are not held up behind one
      // min/max chain.
      __m128 lo2 = lo, hi2 = hi;
      for (++t; t + 1 < end; t += 2) {
        __m128 p = load(t[0]), q = load(t[1]);
        lo = _mm_min_ps(p, lo), hi = _mm_max_ps(p, hi);
        lo2 = _mm_min_ps(q, lo2), hi2 = _mm_max_ps(q, hi2);
      }
      if (t < end) {
        __m128 p = load(*t);
        lo = _mm_min_ps(p, lo), hi = _mm_max_ps(p, hi);
      }
      lo = _mm_min_ps(lo2, lo), hi = _mm_max_ps(hi2, hi);
      if (hasLast && end != leaf + leafRanges_[i].begin) {
        __m128 p = loadLast(lastVertex);
        lo = _mm_min_ps(p, lo), hi = _mm_max_ps(p, hi);
      }
    } else {
      const Aabb& a = nodes_[i + 1].box;
      const Aabb& b = nodes_[n.first].box;
      lo = _mm_min_ps(boxLo(b), boxLo(a));
      hi = _mm_max_ps(boxHi(b), boxHi(a));
    }
    // Straight into the node: lo first (its fourth lane lands on hi.x, which the next store
    // writes), then hi with the node's `first` kept in the fourth lane.
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 first = _mm_castsi128_ps(_mm_set1_epi32(int(n.first)));
    _mm_storeu_ps(&n.box.lo.x, lo);
    _mm_storeu_ps(&n.box.hi.x, _mm_or_ps(_mm_and_ps(xyz, hi), _mm_andnot_ps(xyz, first)));
    // Half the surface area, ex·ey + ey·ez + ez·ex, summed in two lanes of nodes so the sum is
    // not one long chain of additions.
    const __m128 e = _mm_sub_ps(hi, lo);
    areaSum[i & 1] = _mm_add_ps(areaSum[i & 1], _mm_mul_ps(e, _mm_shuffle_ps(e, e, _MM_SHUFFLE(3, 0, 2, 1))));
  }
  alignas(16) float sums[4];
  _mm_store_ps(sums, _mm_add_ps(areaSum[0], areaSum[1]));
  area = 2 * (sums[0] + sums[1] + sums[2]);
#else
    float lx, ly, lz, hx, hy, hz;
    if (n.count > 0) {
      const uint32_t* t = leaf + leafRanges_[i].begin;
      const uint32_t* end = leaf + leafRanges_[i].end;
      Vec3 p = verts[*t];
      lx = hx = p.x;
      ly = hy = p.y;
      lz = hz = p.z;
      for (++t; t < end; ++t) {
        p = verts[*t];
        lx = std::min(lx, p.x), hx = std::max(hx, p.x);
        ly = std::min(ly, p.y), hy = std::max(hy, p.y);
        lz = std::min(lz, p.z), hz = std::max(hz, p.z);
      }
    } else {
      const Aabb& a = nodes_[i + 1].box;
      const Aabb& b = nodes_[n.first].box;
      lx = std::min(a.lo.x, b.lo.x), hx = std::max(a.hi.x, b.hi.x);
      ly = std::min(a.lo.y, b.lo.y), hy = std::max(a.hi.y, b.hi.y);
      lz = std::min(a.lo.z, b.lo.z), hz = std::max(a.hi.z, b.hi.z);
    }
    n.box = {{lx, ly, lz}, {hx, hy, hz}};
    float ex = hx - lx, ey = hy - ly, ez = hz - lz;
    area += 2 * (ex * ey + ey * ez + ez * ex);
  }
#endif
  float root = nodes_.empty() ? 0 : nodes_[0].box.surfaceArea();
  areaRatio_ = root > 0 ? area / root : 0;
}

bool MeshBvh::raycast(Vec3 o, Vec3 d, float maxT, bool twoSided, MeshRayHit* hit) const {
  if (nodes_.empty() || !mesh_) return false;
  const std::vector<Vec3>& verts = mesh_->vertices;
  Vec3 inv = safeInverse(d);
  float best = maxT;
  bool found = false;
  struct Entry {
    uint32_t node;
    float t;  // where the ray enters the node's box
  };
  Entry stack[64];
  int top = 0;
  float tRoot;
  if (!rayAabb(o, inv, nodes_[0].box, best, &tRoot)) return false;
  stack[top++] = {0, tRoot};
  while (top > 0) {
    Entry e = stack[--top];
    if (e.t > best) continue;  // a hit found since this was pushed is nearer than its box
    const Node& n = nodes_[e.node];
    if (n.count > 0) {
      for (uint32_t s = n.first; s < n.first + n.count; ++s) {
        const uint32_t* t = &tris_[size_t(s) * 3];
        float tt, u, v;
        if (rayTriangle(o, d, verts[t[0]], verts[t[1]], verts[t[2]], best, twoSided, &tt, &u, &v)) {
          best = tt;
          found = true;
          *hit = {tt, triIds_[s], u, v};
        }
      }
      continue;
    }
    Entry a{e.node + 1, 0}, b{n.first, 0};
    bool ha = rayAabb(o, inv, nodes_[a.node].box, best, &a.t);
    bool hb = rayAabb(o, inv, nodes_[b.node].box, best, &b.t);
    // Nearer child last so it is popped first; its hit then prunes the other.
    if (ha && hb) {
      if (a.t < b.t) std::swap(a, b);
      stack[top++] = a;
      stack[top++] = b;
    } else if (ha) {
      stack[top++] = a;
    } else if (hb) {
      stack[top++] = b;
    }
  }
  return found;
}

}  // namespace eng::physics
