// Ray casts against the slime: a sphere mesh of about 10,000 vertices (19,600 triangles), as
// the touch input casts several rays a frame at a mesh the deformer rewrites every frame.
//
//   BM_RaycastDeformingMesh/N  every iteration moves all vertices (untimed: the deformer's
//                              work), then N ray casts through the world query; the first
//                              one pays for bringing the search tree up to date (a refit).
//   BM_RaycastStillMesh        one ray cast at a mesh that does not move: the query alone.
//   BM_RefitOnly               the tree update after a vertex move, no ray.
//   BM_EveryTriangle           one ray tested against every triangle, for comparison.
// "per_ray" is the time per ray cast, refit included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"

namespace {

using namespace eng;

std::shared_ptr<Mesh> slimeSphere() {
  constexpr int kRings = 70, kSegments = 140;  // 71 * 141 = 10,011 vertices
  auto m = std::make_shared<Mesh>();
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i <= kRings; ++i)
    for (int j = 0; j <= kSegments; ++j) {
      float th = pi * float(i) / kRings, ph = 2 * pi * float(j) / kSegments;
      m->vertices.push_back({std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)});
    }
  auto at = [](int i, int j) { return uint32_t(i * (kSegments + 1) + j); };
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  return m;
}

struct Scene {
  World world;
  std::shared_ptr<Mesh> mesh = slimeSphere();
  std::vector<Vec3> rest = mesh->vertices;
  std::vector<Ray> rays;
  MeshCollider* collider = nullptr;
  uint64_t frame = 0;

  Scene() {
    GameObject& o = world.createObject("slime");
    o.transform().localPosition = {0, 0, 5};
    collider = &o.addComponent<MeshCollider>();
    collider->mesh = mesh;
    // Camera-like rays from in front of the slime toward points on and around it.
    Random rng(11);
    for (int i = 0; i < 256; ++i) {
      Vec3 target{rng.range(-1.2f, 1.2f), rng.range(-1.2f, 1.2f), 5};
      Vec3 origin{0, 0, -5};
      rays.push_back({origin, (target - origin).normalized()});
    }
  }
  // A squish wobbling around the surface: every vertex moves a little, as the spring step does.
  void deform() {
    ++frame;
    float phase = float(frame) * 0.1f;
    Vec3 press{std::cos(phase), std::sin(phase * 0.7f), std::sin(phase)};
    for (size_t k = 0; k < rest.size(); ++k) {
      float d = dot(rest[k], press);
      mesh->vertices[k] =
          rest[k] * (1.0f - 0.15f * std::max(0.0f, d) * d + 0.01f * std::sin(phase + float(k & 31)));
    }
    mesh->markVerticesDirty();
  }
};

void BM_RaycastDeformingMesh(benchmark::State& state) {
  Scene s;
  const int n = int(state.range(0));
  size_t next = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    state.PauseTiming();
    s.deform();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      hits += physics::raycast(s.world, s.rays[next++ & 255], &hit);
      benchmark::DoNotOptimize(hit);
    }
  }
  state.counters["per_ray"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["hit_share"] = double(hits) / double(state.iterations() * uint64_t(n));
  state.counters["rebuilds"] = double(s.collider->tree().rebuilds());
}
BENCHMARK(BM_RaycastDeformingMesh)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_RaycastStillMesh(benchmark::State& state) {
  Scene s;
  size_t next = 0;
  RaycastHit hit;
  for (auto _ : state) {
    physics::raycast(s.world, s.rays[next++ & 255], &hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["per_ray"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastStillMesh)->Unit(benchmark::kMicrosecond);

void BM_RefitOnly(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    state.PauseTiming();
    s.deform();
    state.ResumeTiming();
    benchmark::DoNotOptimize(s.collider->tree().bounds());
  }
}
BENCHMARK(BM_RefitOnly)->Unit(benchmark::kMicrosecond);

void BM_EveryTriangle(benchmark::State& state) {
  Scene s;
  const Mesh& m = *s.mesh;
  size_t next = 0;
  for (auto _ : state) {
    const Ray& r = s.rays[next++ & 255];
    Vec3 o = r.origin - Vec3{0, 0, 5};
    float best = physics::kInfinity;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      float t, u, v;
      if (physics::rayTriangle(o, r.direction, m.vertices[m.indices[i]], m.vertices[m.indices[i + 1]],
                               m.vertices[m.indices[i + 2]], best, true, &t, &u, &v))
        best = t;
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_EveryTriangle)->Unit(benchmark::kMicrosecond);

}  // namespace
