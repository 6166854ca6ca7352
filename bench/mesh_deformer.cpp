// The slime deformer's frame work at 2,562, 10,242 and 40,962 vertices (icospheres of 4, 5 and
// 6 subdivisions), each step beside a plain version written the straightforward way: an array
// of 3-float structs, one loop per step, the engine's own normal recomputation.
//
// What each baseline is: BM_Plain* is that plain version compiled like the rest (no
// hand-written vector code); BM_*Scalar is the deformer's own portable path (structure of
// arrays, one vertex at a time). Every loop, plain ones included, runs with flush-to-zero and
// denormals-are-zero as the deformer runs its own: a wobble dying away ends in denormal
// velocities, which would otherwise slow only the loops without the flag and inflate the
// speed-ups.
//
//   BM_Spring / BM_PlainSpring     one spring step of every vertex
//   BM_Push / BM_PlainPush         one push (one touch) on every vertex
//   BM_Normals / BM_PlainNormals   the normal recomputation (BM_Normals reads the positions from
//                                  the mesh's vertex array, as the frame does)
//   BM_SpringTwoPushes/S/W         the spring pass of a two-touch frame with both pushes folded
//                                  in; W = 1 also writes the engine mesh's vertex array
//   BM_NormalsTriangles            the normal loop for meshes without a ring table
//   BM_Frame / BM_PlainFrame       a whole frame with two touches: two pushes, the spring,
//                                  the mesh write and the normals (BM_Frame is the real
//                                  MeshDeformer: AddDeformingForce twice, then its update)
// The fast kernels run on the path the processor has (AVX2 here); BM_*Scalar run the
// portable path for comparison. "ns_per_vertex" is in seconds per vertex (read 4.5e-10 as
// 0.45 ns). Figures for this machine: bench/results/mesh_deformer.csv.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/slime_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "play/deform_kernels.h"
#include "play/mesh_deformer.h"

namespace {

using eng::Vec3;
namespace deform = game::deform;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kScale = 1.9f, kSpring = 20, kDamping = 5, kValueChange = 5, kForce = 10;
const Vec3 kTouchA{0.3f, 0.2f, -1.1f}, kTouchB{-0.4f, -0.1f, -1.1f};

void perVertex(benchmark::State& state, size_t n) {
  state.counters["vertices"] = double(n);
  state.counters["ns_per_vertex"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- the plain version ----

struct PlainSlime {
  std::vector<Vec3> originalVertices, displacedVertices, vertexVelocities;
  eng::Mesh mesh;

  explicit PlainSlime(const eng::Mesh& m)
      : originalVertices(m.vertices), displacedVertices(m.vertices), mesh(m) {
    vertexVelocities.assign(m.vertices.size(), Vec3{});
  }
  void push(Vec3 p, float force) {
    for (size_t i = 0; i < displacedVertices.size(); ++i) {
      Vec3 d = (displacedVertices[i] - p) * kScale;
      float m = d.length();
      float k = m < 0.5f ? kValueChange / 1.25f : (m + 1) * kValueChange;
      d = d * k;
      float a = force / (1 + d.sqrLength());
      vertexVelocities[i] += d.normalized() * a * kDt;
    }
  }
  void spring() {
    for (size_t i = 0; i < displacedVertices.size(); ++i) {
      Vec3 x = (displacedVertices[i] - originalVertices[i]) * kScale;
      Vec3 v = vertexVelocities[i] - x * kSpring * kDt;
      v = v * (1 - kDamping * kDt);
      vertexVelocities[i] = v;
      displacedVertices[i] += v * kDt / kScale;
    }
  }
  void write() {
    for (size_t i = 0; i < displacedVertices.size(); ++i) mesh.vertices[i] = displacedVertices[i];
  }
  void frame() {
    push(kTouchA, kForce);
    push(kTouchB, kForce);
    spring();
    write();
    mesh.recalculateNormals();
    mesh.markDirty();
  }
};

// ---- the SoA state the kernels run on ----

// The arrays of the deformer, in one staggered block as the deformer keeps them.
struct FloatSpan {
  float* p;
  float* data() { return p; }
  float& operator[](size_t i) { return p[i]; }
};

struct SoaSlime {
  deform::SoaBlock block;
  FloatSpan rx, ry, rz, px, py, pz, vx, vy, vz;
  std::vector<Vec3> meshVertices, meshNormals;
  deform::FanTable fans;
  size_t n;

  explicit SoaSlime(const eng::Mesh& m) : n(m.vertices.size()) {
    block.resize(9, n);
    FloatSpan* spans[9] = {&rx, &ry, &rz, &px, &py, &pz, &vx, &vy, &vz};
    for (size_t k = 0; k < 9; ++k) spans[k]->p = block.array(k);
    for (size_t i = 0; i < n; ++i)
      rx[i] = px[i] = m.vertices[i].x, ry[i] = py[i] = m.vertices[i].y, rz[i] = pz[i] = m.vertices[i].z;
    meshVertices = m.vertices;
    meshVertices.reserve(n + 1);  // as the deformer keeps it: the normal pass reads one float past
    meshNormals = m.normals;
    deform::buildFans(m.indices.data(), m.indices.size(), n, fans);
    // A slime in mid-wobble, so no value is at rest; the mesh array holds the positions.
    for (int f = 0; f < 10; ++f) {
      deform::Push pushes[2] = {push(kTouchA), push(kTouchB)};
      spring(deform::bestPath(), pushes, 2, meshVertices.data());
    }
  }
  deform::Push push(Vec3 p) const { return {p.x, p.y, p.z, kForce * kDt}; }
  deform::PushParams pushParams() const { return {kScale, kValueChange / 1.25f, kValueChange}; }
  deform::SpringResult spring(deform::Path path, const deform::Push* pushes, int count, Vec3* out) {
    deform::SpringParams sp{kScale * kSpring * kDt, 1 - kDamping * kDt, kDt / kScale};
    return deform::springStep(path, {px.data(), py.data(), pz.data()}, {rx.data(), ry.data(), rz.data()},
                              {vx.data(), vy.data(), vz.data()}, n, sp, pushParams(), pushes, count, out,
                              false);
  }
  void pushOnce(deform::Path path, Vec3 p) {
    deform::push(path, {px.data(), py.data(), pz.data()}, {vx.data(), vy.data(), vz.data()}, n, pushParams(),
                 push(p));
  }
  // From the mesh's vertex array, as in a frame (the spring pass has just written it).
  void normals(deform::Path path) {
    deform::normals(path, {px.data(), py.data(), pz.data()}, fans, meshNormals.data(), meshVertices.data());
  }
};

std::shared_ptr<eng::Mesh> sphere(const benchmark::State& state) {
  auto m = content::makeIcosphere(int(state.range(0)));
  for (Vec3& v : m->vertices) v.y *= 0.82f;
  m->recalculateNormals();
  return m;
}

// ---- spring ----

void springBench(benchmark::State& state, deform::Path path) {
  auto m = sphere(state);
  SoaSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.spring(path, nullptr, 0, nullptr));
    benchmark::ClobberMemory();
  }
  perVertex(state, s.n);
}
void BM_Spring(benchmark::State& state) {
  springBench(state, deform::bestPath());
}
void BM_SpringScalar(benchmark::State& state) {
  springBench(state, deform::Path::Scalar);
}

// The spring step of a frame with two touches: both pushes folded into the same pass, and the
// new positions written to the engine mesh.
void BM_SpringTwoPushes(benchmark::State& state) {
  auto m = sphere(state);
  SoaSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  deform::Push pushes[2] = {s.push(kTouchA), s.push(kTouchB)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        s.spring(deform::bestPath(), pushes, 2, state.range(1) ? s.meshVertices.data() : nullptr));
    benchmark::ClobberMemory();
  }
  perVertex(state, s.n);
}

void BM_PlainSpring(benchmark::State& state) {
  auto m = sphere(state);
  PlainSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  s.push(kTouchA, kForce);
  for (auto _ : state) {
    s.spring();
    benchmark::ClobberMemory();
  }
  perVertex(state, s.displacedVertices.size());
}

// ---- push ----

void pushBench(benchmark::State& state, deform::Path path) {
  auto m = sphere(state);
  SoaSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    s.pushOnce(path, kTouchA);
    benchmark::ClobberMemory();
  }
  perVertex(state, s.n);
}
void BM_Push(benchmark::State& state) {
  pushBench(state, deform::bestPath());
}
void BM_PushScalar(benchmark::State& state) {
  pushBench(state, deform::Path::Scalar);
}

void BM_PlainPush(benchmark::State& state) {
  auto m = sphere(state);
  PlainSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    s.push(kTouchA, kForce);
    benchmark::ClobberMemory();
  }
  perVertex(state, s.displacedVertices.size());
}

// ---- normals ----

void normalsBench(benchmark::State& state, deform::Path path) {
  auto m = sphere(state);
  SoaSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    s.normals(path);
    benchmark::ClobberMemory();
  }
  perVertex(state, s.n);
}
void BM_Normals(benchmark::State& state) {
  normalsBench(state, deform::bestPath());
}
void BM_NormalsScalar(benchmark::State& state) {
  normalsBench(state, deform::Path::Scalar);
}

// The loop for meshes the ring table cannot hold (any triangle list).
void BM_NormalsTriangles(benchmark::State& state) {
  auto m = sphere(state);
  SoaSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    deform::normalsTriangles({s.px.data(), s.py.data(), s.pz.data()}, s.n, m->indices.data(),
                             m->indices.size(), s.meshNormals.data());
    benchmark::ClobberMemory();
  }
  perVertex(state, s.n);
}

void BM_PlainNormals(benchmark::State& state) {
  auto m = sphere(state);
  PlainSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  s.push(kTouchA, kForce);
  s.spring();
  s.write();
  for (auto _ : state) {
    s.mesh.recalculateNormals();
    benchmark::ClobberMemory();
  }
  perVertex(state, s.mesh.vertices.size());
}

// ---- whole frame, two touches ----

void frameBench(benchmark::State& state, deform::Path path) {
  eng::World world;
  eng::GameObject& slime = world.createObject("Slime");
  slime.transform().localScale = {kScale, kScale, kScale};
  slime.addComponent<eng::MeshFilter>(sphere(state));
  auto& deformer = slime.addComponent<game::MeshDeformer>();
  deformer.springForce = kSpring, deformer.damping = kDamping, deformer.valueChange = kValueChange;
  deformer.setKernelPath(path);
  world.runFrame(kDt);  // first run
  world.time().deltaTime = kDt;
  Vec3 a = slime.transform().transformPoint(kTouchA), b = slime.transform().transformPoint(kTouchB);
  for (auto _ : state) {
    deformer.AddDeformingForce(a, kForce);
    deformer.AddDeformingForce(b, kForce);
    deformer.update();
    benchmark::ClobberMemory();
  }
  perVertex(state, deformer.displacedVertices().size());
}
void BM_Frame(benchmark::State& state) {
  frameBench(state, deform::bestPath());
}
void BM_FrameScalar(benchmark::State& state) {
  frameBench(state, deform::Path::Scalar);
}

void BM_PlainFrame(benchmark::State& state) {
  auto m = sphere(state);
  PlainSlime s(*m);
  deform::ScopedFlushDenormals ftz;
  for (auto _ : state) {
    s.frame();
    benchmark::ClobberMemory();
  }
  perVertex(state, s.displacedVertices.size());
}

#define SIZES ->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Spring) SIZES;
BENCHMARK(BM_SpringScalar) SIZES;
BENCHMARK(BM_SpringTwoPushes)
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({6, 1})
    ->Args({5, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSpring) SIZES;
BENCHMARK(BM_Push) SIZES;
BENCHMARK(BM_PushScalar) SIZES;
BENCHMARK(BM_PlainPush) SIZES;
BENCHMARK(BM_Normals) SIZES;
BENCHMARK(BM_NormalsScalar) SIZES;
BENCHMARK(BM_NormalsTriangles) SIZES;
BENCHMARK(BM_PlainNormals) SIZES;
BENCHMARK(BM_Frame) SIZES;
BENCHMARK(BM_FrameScalar) SIZES;
BENCHMARK(BM_PlainFrame) SIZES;

}  // namespace
