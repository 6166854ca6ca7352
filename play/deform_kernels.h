#pragma once
// The hot loops of the slime deformer, on vertex data laid out as structure of arrays
// (separate x, y and z arrays for rest positions, displaced positions and velocities).
//
// Two code paths do the same arithmetic:
//   Scalar  plain loops, built for any x86-64 (and any other processor);
//   Avx2    8 vertices per step with AVX2 + FMA, compiled for that target function by function
//           (no -mavx2 for the whole build) and chosen at run time when the processor has it.
// The AVX2 path handles whole blocks of 8 and leaves the last n % 8 vertices to the scalar
// code, so no padding lane ever moves. Results agree within float rounding (FMA, and an
// approximate reciprocal square root refined by one Newton step in the normals, instead of sqrt
// + divide).
//
// One frame of a slime is springStep() with that frame's pushes folded in (a push only adds to
// the velocities, and nothing reads the positions between the push and the next spring step,
// so doing both in one pass gives the same result and reads the arrays once), then normals().
// Nothing here allocates; the fan table is built once per mesh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace game::deform {

enum class Path { Scalar, Avx2 };

// Whether this processor runs the AVX2 path (AVX2 and FMA both present).
bool avx2Available();
// The fastest path this processor runs.
Path bestPath();

// Several float arrays of one length in one allocation (for the deformer: rest, displaced and
// velocity, x y z each). Each array starts on a cache line, so no 8-float load of the loops
// straddles two lines (a heap block of this size starts 16 bytes into a page, and the split
// loads that gave cost the spring loop a third, more or less by chance of the allocation).
// Their starts are also staggered by 7 cache lines within a 4 KB page: arrays of 40 KB would
// otherwise start at the same page offset, and then a store to one array and a load from
// another at the same index look alike to the processor's store-to-load check (4K aliasing).
class SoaBlock {
 public:
  SoaBlock() = default;
  SoaBlock(const SoaBlock& other) { *this = other; }
  SoaBlock& operator=(const SoaBlock& other);

  void resize(size_t arrays, size_t n);
  float* array(size_t k) { return data_.data() + offset_ + k * stride_; }
  const float* array(size_t k) const { return data_.data() + offset_ + k * stride_; }
  size_t size() const { return n_; }

 private:
  std::vector<float> data_;
  size_t offset_ = 0;  // floats from the allocation's start to the first cache line
  size_t stride_ = 0;
  size_t arrays_ = 0;
  size_t n_ = 0;
};

struct Soa {
  float* x;
  float* y;
  float* z;
};
struct SoaConst {
  const float* x;
  const float* y;
  const float* z;
};

// One push, already in the deformer's local space. `forceDt` is force × frame time with the
// sign of valueChange folded in (the push direction is the unit vector of d × k, and k has the
// sign of valueChange; valueChange 0 pushes nothing).
struct Push {
  float px, py, pz;
  float forceDt;
};

// Constants of the push fall-off for one deformer.
struct PushParams {
  float scale;        // uniformScale
  float nearFactor;   // k below 0.5 scaled units: valueChange / 1.25
  float valueChange;  // k beyond: (m + 1) × valueChange
};

// Constants of one spring step (frame time folded in).
struct SpringParams {
  float springStep;  // uniformScale × springForce × dt
  float keep;        // 1 − damping × dt
  float moveStep;    // dt / uniformScale
};

// With `measure`: the largest |component| of the velocities after the step and of the offsets
// from rest before it (local units), so the deformer can tell when the slime has settled.
// Without: zeros (the loop then carries no accumulators; the deformer measures only once the
// slime has had no push for a while, a few frames apart).
struct SpringResult {
  float maxSpeed = 0;
  float maxOffset = 0;
};

// Applies `pushes` in order, then one spring step, to vertices [0, n). Writes the new
// positions to `meshOut` (interleaved x, y, z: the engine mesh's vertex array) when not null.
SpringResult springStep(Path path, Soa pos, SoaConst rest, Soa vel, size_t n, const SpringParams& spring,
                        const PushParams& push, const Push* pushes, int pushCount, eng::Vec3* meshOut,
                        bool measure = true);

// One push on its own (velocities only), for pushes that cannot wait for the next step.
void push(Path path, SoaConst pos, Soa vel, size_t n, const PushParams& params, Push p);

// Per-vertex neighbour rings for the normal pass: for each vertex up to kFanSlots neighbours in
// winding order, so its normal is the sum of cross(e[s], e[s+1]) over consecutive edges e from
// the vertex to its neighbours (twice the area-weighted face normal sum, the same direction the
// engine's triangle loop gives). Slot-major (slot s of vertex i at s * stride + i) so 8
// vertices read one slot with one load. A closed ring shorter than kFanSlots repeats its first
// neighbour; an open fan (mesh border) ends with the vertex itself, whose edge is zero.
struct FanTable {
  static constexpr int kFanSlots = 6;
  size_t vertexCount = 0;
  size_t stride = 0;
  std::vector<int32_t> neighbours;
  std::vector<int32_t> rows;  // the same neighbours as float offsets in interleaved positions (3 × index)
  std::vector<float> packed;  // scratch of the AVX2 pass: positions interleaved, one float to spare
  bool empty() const { return neighbours.empty(); }
};

// Builds the rings; false (and `out` empty) when some vertex does not fit: more than six faces,
// a fan that is not one chain, a triangle with a repeated or out-of-range index. Such meshes
// use normalsTriangles() instead.
bool buildFans(const uint32_t* indices, size_t indexCount, size_t vertexCount, FanTable& out);

// Unit normals from a fan table into `out` (interleaved); a vertex whose faces have no area
// gets the zero vector. `interleaved`: the same positions as x, y, z per vertex (the engine
// mesh's vertex array that springStep just wrote), readable for one float past the last vertex
// (the AVX2 pass reads 16 bytes per neighbour); null: the pass copies them into fans.packed.
void normals(Path path, SoaConst pos, FanTable& fans, eng::Vec3* out, const eng::Vec3* interleaved = nullptr);

// The same from the triangle list, for any mesh: accumulates into `out` and normalises.
void normalsTriangles(SoaConst pos, size_t n, const uint32_t* indices, size_t indexCount, eng::Vec3* out);

// Flush-to-zero and denormals-are-zero for the deformer's work, restored when it ends. A
// wobble dies away exponentially; without this its last few hundred frames would run on
// denormal velocities, which x86 processors handle many times slower.
class ScopedFlushDenormals {
 public:
  ScopedFlushDenormals();
  ~ScopedFlushDenormals();
  ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
  ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

 private:
  unsigned saved_ = 0;
};

}  // namespace game::deform
