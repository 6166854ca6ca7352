// Sections: run-time choice of path · scalar loops · AVX2 loops · fan table · entry points.
#include "play/deform_kernels.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SLIME_X86 1
#else
#define SLIME_X86 0
#endif

namespace game::deform {

static_assert(sizeof(eng::Vec3) == 3 * sizeof(float), "the mesh arrays are written as plain floats");

// ---- run-time choice of path ----

bool avx2Available() {
#if SLIME_X86
  static const bool ok = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return ok;
#else
  return false;
#endif
}

Path bestPath() {
  return avx2Available() ? Path::Avx2 : Path::Scalar;
}

void SoaBlock::resize(size_t arrays, size_t n) {
  constexpr size_t kPage = 4096, kLine = 64, kStagger = 7 * kLine, kLineFloats = kLine / sizeof(float);
  size_t stride = (n + kLineFloats - 1) & ~(kLineFloats - 1);  // whole cache lines
  while ((stride * sizeof(float)) % kPage != kStagger) stride += kLineFloats;
  stride_ = stride;
  arrays_ = arrays;
  n_ = n;
  data_.assign(arrays * stride + kLineFloats, 0.0f);
  size_t misalign = reinterpret_cast<uintptr_t>(data_.data()) % kLine;
  offset_ = misalign ? (kLine - misalign) / sizeof(float) : 0;
}

SoaBlock& SoaBlock::operator=(const SoaBlock& other) {
  if (this == &other) return *this;
  resize(other.arrays_, other.n_);
  for (size_t k = 0; k < arrays_; ++k) std::memcpy(array(k), other.array(k), n_ * sizeof(float));
  return *this;
}

ScopedFlushDenormals::ScopedFlushDenormals() {
#if SLIME_X86
  saved_ = _mm_getcsr();
  _mm_setcsr(saved_ | 0x8040u);  // FTZ (bit 15) | DAZ (bit 6)
#endif
}

ScopedFlushDenormals::~ScopedFlushDenormals() {
#if SLIME_X86
  _mm_setcsr(saved_);
#endif
}

namespace {

inline float maxOf(float a, float b) {
  return a > b ? a : b;
}

// ---- scalar loops (the portable path, and the tail of the AVX2 path) ----

inline void pushOne(float x, float y, float z, float& vx, float& vy, float& vz, const PushParams& pp,
                    const Push& p) {
  float dx = (x - p.px) * pp.scale, dy = (y - p.py) * pp.scale, dz = (z - p.pz) * pp.scale;
  float m2 = dx * dx + dy * dy + dz * dz;
  if (!(m2 > 0)) return;  // the touch point itself: the zero vector has no direction
  float m = std::sqrt(m2);
  float k = m2 < 0.25f ? pp.nearFactor : (m + 1) * pp.valueChange;  // m < 0.5, as the SIMD loop tests it
  float a = p.forceDt / (1 + k * k * m2);
  float f = a / m;
  vx += dx * f;
  vy += dy * f;
  vz += dz * f;
}

SpringResult springScalar(Soa pos, SoaConst rest, Soa vel, size_t begin, size_t end, const SpringParams& sp,
                          const PushParams& pp, const Push* pushes, int pushCount, float* mesh) {
  SpringResult r;
  for (size_t i = begin; i < end; ++i) {
    float x = pos.x[i], y = pos.y[i], z = pos.z[i];
    float vx = vel.x[i], vy = vel.y[i], vz = vel.z[i];
    for (int p = 0; p < pushCount; ++p) pushOne(x, y, z, vx, vy, vz, pp, pushes[p]);
    // The settle test looks at the offset before the step and the speed after it.
    float ox = x - rest.x[i], oy = y - rest.y[i], oz = z - rest.z[i];
    vx = (vx - ox * sp.springStep) * sp.keep;
    vy = (vy - oy * sp.springStep) * sp.keep;
    vz = (vz - oz * sp.springStep) * sp.keep;
    x += vx * sp.moveStep;
    y += vy * sp.moveStep;
    z += vz * sp.moveStep;
    vel.x[i] = vx, vel.y[i] = vy, vel.z[i] = vz;
    pos.x[i] = x, pos.y[i] = y, pos.z[i] = z;
    if (mesh) mesh[3 * i] = x, mesh[3 * i + 1] = y, mesh[3 * i + 2] = z;
    r.maxSpeed = maxOf(r.maxSpeed, maxOf(std::fabs(vx), maxOf(std::fabs(vy), std::fabs(vz))));
    r.maxOffset = maxOf(r.maxOffset, maxOf(std::fabs(ox), maxOf(std::fabs(oy), std::fabs(oz))));
  }
  return r;
}

void pushScalar(SoaConst pos, Soa vel, size_t begin, size_t end, const PushParams& pp, const Push& p) {
  for (size_t i = begin; i < end; ++i)
    pushOne(pos.x[i], pos.y[i], pos.z[i], vel.x[i], vel.y[i], vel.z[i], pp, p);
}

inline void storeNormal(float nx, float ny, float nz, float* out) {
  float l2 = nx * nx + ny * ny + nz * nz;
  float inv = l2 > 1e-30f ? 1.0f / std::sqrt(l2) : 0.0f;
  out[0] = nx * inv, out[1] = ny * inv, out[2] = nz * inv;
}

void normalsScalar(SoaConst pos, const FanTable& fans, size_t begin, size_t end, float* out) {
  constexpr int S = FanTable::kFanSlots;
  const int32_t* nb = fans.neighbours.data();
  for (size_t i = begin; i < end; ++i) {
    float vx = pos.x[i], vy = pos.y[i], vz = pos.z[i];
    int32_t j0 = nb[i];
    float fx = pos.x[j0] - vx, fy = pos.y[j0] - vy, fz = pos.z[j0] - vz;
    float px = fx, py = fy, pz = fz;
    float nx = 0, ny = 0, nz = 0;
    // Around the ring: each edge with the next, the last with the first.
    for (int s = 1; s <= S; ++s) {
      float cx = fx, cy = fy, cz = fz;
      if (s < S) {
        int32_t j = nb[s * fans.stride + i];
        cx = pos.x[j] - vx, cy = pos.y[j] - vy, cz = pos.z[j] - vz;
      }
      nx += py * cz - pz * cy;
      ny += pz * cx - px * cz;
      nz += px * cy - py * cx;
      px = cx, py = cy, pz = cz;
    }
    storeNormal(nx, ny, nz, out + 3 * i);
  }
}

#if SLIME_X86
// ---- AVX2 loops ----
#define SLIME_AVX2 __attribute__((target("avx2,fma")))

// Interleaves 8 vertices' x, y, z into 24 floats (x0 y0 z0 x1 ...): six in-lane shuffles put
// each 128-bit half in place, three lane moves put the halves in order.
SLIME_AVX2 inline void storeAos8(float* out, __m256 x, __m256 y, __m256 z) {
  __m256 rxy = _mm256_shuffle_ps(x, y, _MM_SHUFFLE(2, 0, 2, 0));      // x0 x2 y0 y2
  __m256 ryz = _mm256_shuffle_ps(y, z, _MM_SHUFFLE(3, 1, 3, 1));      // y1 y3 z1 z3
  __m256 rzx = _mm256_shuffle_ps(z, x, _MM_SHUFFLE(3, 1, 2, 0));      // z0 z2 x1 x3
  __m256 r03 = _mm256_shuffle_ps(rxy, rzx, _MM_SHUFFLE(2, 0, 2, 0));  // x0 y0 z0 x1
  __m256 r14 = _mm256_shuffle_ps(ryz, rxy, _MM_SHUFFLE(3, 1, 2, 0));  // y1 z1 x2 y2
  __m256 r25 = _mm256_shuffle_ps(rzx, ryz, _MM_SHUFFLE(3, 1, 3, 1));  // z2 x3 y3 z3
  _mm256_storeu_ps(out, _mm256_permute2f128_ps(r03, r14, 0x20));
  _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(r25, r03, 0x30));
  _mm256_storeu_ps(out + 16, _mm256_permute2f128_ps(r14, r25, 0x31));
}

// 1/sqrt(v) to about 23 bits: the 12-bit estimate and one Newton step.
SLIME_AVX2 inline __m256 rsqrtNr(__m256 v) {
  __m256 r = _mm256_rsqrt_ps(v);
  __m256 half = _mm256_mul_ps(_mm256_set1_ps(0.5f), v);
  return _mm256_mul_ps(r, _mm256_fnmadd_ps(_mm256_mul_ps(half, r), r, _mm256_set1_ps(1.5f)));
}

// The fall-off worked on the unscaled offset d' = x - p (d = d' × scale): m = |scale| × m',
// k × m = m' × t with t = nearFactor × |scale| below 0.5 scaled units and valueChange × (|scale| +
// scale² × m') beyond, and the push is forceDt × sign(scale) / (m' × (1 + (k × m)²)) along d'.
// One square root and one division per vertex; the scale leaves the loop. The divider takes
// the square root and the division side by side with the multiplies, which measured faster
// than the reciprocal estimates and their Newton steps (those compete with the multiplies).
struct FalloffConsts {
  __m256 nearKm;  // nearFactor × |scale|
  __m256 farKm1;  // valueChange × |scale|
  __m256 farKm2;  // valueChange × scale²
  __m256 nearM2;  // 0.25 / scale²: m' squared below this is nearer than 0.5 scaled units
};

struct PushConsts {
  __m256 px, py, pz, forceDt;  // forceDt with the sign of the scale
};

SLIME_AVX2 inline FalloffConsts falloffConsts(const PushParams& pp) {
  float s = std::fabs(pp.scale), s2 = pp.scale * pp.scale;
  return {_mm256_set1_ps(pp.nearFactor * s), _mm256_set1_ps(pp.valueChange * s),
          _mm256_set1_ps(pp.valueChange * s2), _mm256_set1_ps(0.25f / s2)};
}

SLIME_AVX2 inline PushConsts pushConsts(const PushParams& pp, const Push& p) {
  return {_mm256_set1_ps(p.px), _mm256_set1_ps(p.py), _mm256_set1_ps(p.pz),
          _mm256_set1_ps(pp.scale < 0 ? -p.forceDt : p.forceDt)};
}

// The push of 8 vertices as a factor f: their velocities gain (x - p) × f.
SLIME_AVX2 inline __m256 pushFactor(__m256 x, __m256 y, __m256 z, const FalloffConsts& fc,
                                    const PushConsts& c) {
  const __m256 one = _mm256_set1_ps(1.0f);
  __m256 dx = _mm256_sub_ps(x, c.px), dy = _mm256_sub_ps(y, c.py), dz = _mm256_sub_ps(z, c.pz);
  __m256 m2 = _mm256_fmadd_ps(dz, dz, _mm256_fmadd_ps(dy, dy, _mm256_mul_ps(dx, dx)));
  __m256 live = _mm256_cmp_ps(m2, _mm256_setzero_ps(), _CMP_GT_OQ);
  __m256 m = _mm256_sqrt_ps(m2);
  __m256 near = _mm256_cmp_ps(m2, fc.nearM2, _CMP_LT_OQ);
  __m256 km = _mm256_mul_ps(m, _mm256_blendv_ps(_mm256_fmadd_ps(m, fc.farKm2, fc.farKm1), fc.nearKm, near));
  return _mm256_and_ps(_mm256_div_ps(c.forceDt, _mm256_mul_ps(_mm256_fmadd_ps(km, km, one), m)), live);
}

SLIME_AVX2 inline void applyPush(__m256 x, __m256 y, __m256 z, __m256& vx, __m256& vy, __m256& vz, __m256 f,
                                 const PushConsts& c) {
  vx = _mm256_fmadd_ps(_mm256_sub_ps(x, c.px), f, vx);
  vy = _mm256_fmadd_ps(_mm256_sub_ps(y, c.py), f, vy);
  vz = _mm256_fmadd_ps(_mm256_sub_ps(z, c.pz), f, vz);
}

SLIME_AVX2 inline void pushBlock(__m256 x, __m256 y, __m256 z, __m256& vx, __m256& vy, __m256& vz,
                                 const FalloffConsts& fc, const PushConsts& c) {
  applyPush(x, y, z, vx, vy, vz, pushFactor(x, y, z, fc, c), c);
}

constexpr int kMaxFusedPushes = 8;
constexpr size_t kPushRun = 64;

// One loop per push count (0, 1, 2, or any) and per whether the settle test runs, so each
// loop keeps its constants and accumulators in registers.
template <int kPushes, bool kMeasure>
SLIME_AVX2 SpringResult springAvx2Loop(Soa pos, SoaConst rest, Soa vel, size_t n8, const SpringParams& sp,
                                       const PushParams& pp, const Push* pushes, int pushCount, float* mesh) {
  const FalloffConsts fc = falloffConsts(pp);
  const __m256 kStep = _mm256_set1_ps(sp.springStep), keep = _mm256_set1_ps(sp.keep),
               move = _mm256_set1_ps(sp.moveStep);
  const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  constexpr int kSlots = kPushes >= 0 ? (kPushes > 0 ? kPushes : 1) : kMaxFusedPushes;
  const int count = kPushes >= 0 ? kPushes : (pushCount < kMaxFusedPushes ? pushCount : kMaxFusedPushes);
  PushConsts pc[kSlots];
  for (int p = 0; p < count; ++p) pc[p] = pushConsts(pp, pushes[p]);
  __m256 maxV = _mm256_setzero_ps(), maxO = _mm256_setzero_ps();
  // In runs of kPushRun vertices: first the push factors of the run (the long chain of square
  // root and reciprocal, with nothing else waiting on it), then the spring step that applies
  // them. In one loop the processor could not overlap enough blocks to hide that chain.
  alignas(32) float factors[kSlots][kPushRun];
  for (size_t run = 0; run < n8; run += kPushRun) {
    const size_t end = n8 - run < kPushRun ? n8 : run + kPushRun;
    if constexpr (kPushes != 0) {
      for (size_t i = run; i < end; i += 8) {
        __m256 x = _mm256_loadu_ps(pos.x + i), y = _mm256_loadu_ps(pos.y + i), z = _mm256_loadu_ps(pos.z + i);
        if constexpr (kPushes > 0) {
#pragma GCC unroll 8
          for (int p = 0; p < kPushes; ++p)
            _mm256_store_ps(factors[p] + (i - run), pushFactor(x, y, z, fc, pc[p]));
        } else {
          for (int p = 0; p < count; ++p)
            _mm256_store_ps(factors[p] + (i - run), pushFactor(x, y, z, fc, pc[p]));
        }
      }
    }
    for (size_t i = run; i < end; i += 8) {
      __m256 x = _mm256_loadu_ps(pos.x + i), y = _mm256_loadu_ps(pos.y + i), z = _mm256_loadu_ps(pos.z + i);
      __m256 vx = _mm256_loadu_ps(vel.x + i), vy = _mm256_loadu_ps(vel.y + i),
             vz = _mm256_loadu_ps(vel.z + i);
      if constexpr (kPushes > 0) {
#pragma GCC unroll 8
        for (int p = 0; p < kPushes; ++p)
          applyPush(x, y, z, vx, vy, vz, _mm256_load_ps(factors[p] + (i - run)), pc[p]);
      } else if constexpr (kPushes < 0) {
        for (int p = 0; p < count; ++p)
          applyPush(x, y, z, vx, vy, vz, _mm256_load_ps(factors[p] + (i - run)), pc[p]);
      }
      __m256 ox = _mm256_sub_ps(x, _mm256_loadu_ps(rest.x + i)),
             oy = _mm256_sub_ps(y, _mm256_loadu_ps(rest.y + i)),
             oz = _mm256_sub_ps(z, _mm256_loadu_ps(rest.z + i));
      vx = _mm256_mul_ps(_mm256_fnmadd_ps(ox, kStep, vx), keep);
      vy = _mm256_mul_ps(_mm256_fnmadd_ps(oy, kStep, vy), keep);
      vz = _mm256_mul_ps(_mm256_fnmadd_ps(oz, kStep, vz), keep);
      x = _mm256_fmadd_ps(vx, move, x);
      y = _mm256_fmadd_ps(vy, move, y);
      z = _mm256_fmadd_ps(vz, move, z);
      _mm256_storeu_ps(vel.x + i, vx), _mm256_storeu_ps(vel.y + i, vy), _mm256_storeu_ps(vel.z + i, vz);
      _mm256_storeu_ps(pos.x + i, x), _mm256_storeu_ps(pos.y + i, y), _mm256_storeu_ps(pos.z + i, z);
      if (mesh) storeAos8(mesh + 3 * i, x, y, z);
      if constexpr (kMeasure) {
        maxV = _mm256_max_ps(
            maxV, _mm256_max_ps(_mm256_and_ps(vx, absMask),
                                _mm256_max_ps(_mm256_and_ps(vy, absMask), _mm256_and_ps(vz, absMask))));
        maxO = _mm256_max_ps(
            maxO, _mm256_max_ps(_mm256_and_ps(ox, absMask),
                                _mm256_max_ps(_mm256_and_ps(oy, absMask), _mm256_and_ps(oz, absMask))));
      }
    }
  }
  SpringResult r;
  if constexpr (kMeasure) {
    alignas(32) float lv[8], lo[8];
    _mm256_store_ps(lv, maxV);
    _mm256_store_ps(lo, maxO);
    for (int l = 0; l < 8; ++l)
      r.maxSpeed = maxOf(r.maxSpeed, lv[l]), r.maxOffset = maxOf(r.maxOffset, lo[l]);
  }
  return r;
}

template <bool kMeasure>
SpringResult springAvx2(Soa pos, SoaConst rest, Soa vel, size_t n8, const SpringParams& sp,
                        const PushParams& pp, const Push* pushes, int pushCount, float* mesh) {
  switch (pushCount) {
    case 0:
      return springAvx2Loop<0, kMeasure>(pos, rest, vel, n8, sp, pp, pushes, pushCount, mesh);
    case 1:
      return springAvx2Loop<1, kMeasure>(pos, rest, vel, n8, sp, pp, pushes, pushCount, mesh);
    case 2:
      return springAvx2Loop<2, kMeasure>(pos, rest, vel, n8, sp, pp, pushes, pushCount, mesh);
    default:
      return springAvx2Loop<-1, kMeasure>(pos, rest, vel, n8, sp, pp, pushes, pushCount, mesh);
  }
}

SLIME_AVX2 void pushAvx2(SoaConst pos, Soa vel, size_t n8, const PushParams& pp, const Push& p) {
  const FalloffConsts fc = falloffConsts(pp);
  const PushConsts c = pushConsts(pp, p);
  for (size_t i = 0; i < n8; i += 8) {
    __m256 vx = _mm256_loadu_ps(vel.x + i), vy = _mm256_loadu_ps(vel.y + i), vz = _mm256_loadu_ps(vel.z + i);
    pushBlock(_mm256_loadu_ps(pos.x + i), _mm256_loadu_ps(pos.y + i), _mm256_loadu_ps(pos.z + i), vx, vy, vz,
              fc, c);
    _mm256_storeu_ps(vel.x + i, vx), _mm256_storeu_ps(vel.y + i, vy), _mm256_storeu_ps(vel.z + i, vz);
  }
}

// Copies positions into `packed` interleaved (x, y, z per vertex), as the engine mesh keeps them.
SLIME_AVX2 void packAvx2(SoaConst pos, size_t n, float* packed) {
  size_t n8 = n & ~size_t(7);
  for (size_t i = 0; i < n8; i += 8)
    storeAos8(packed + 3 * i, _mm256_loadu_ps(pos.x + i), _mm256_loadu_ps(pos.y + i),
              _mm256_loadu_ps(pos.z + i));
  for (size_t i = n8; i < n; ++i)
    packed[3 * i] = pos.x[i], packed[3 * i + 1] = pos.y[i], packed[3 * i + 2] = pos.z[i];
}

// Positions of the neighbours of 8 vertices in slot s: eight 16-byte loads of interleaved
// positions (x, y, z and the next vertex's x, which is dropped) turned into columns.
struct Cols8 {
  __m256 x, y, z;
};

SLIME_AVX2 inline Cols8 rowsAt(const float* aos, const int32_t* j) {
  // The offsets two at a time (one 8-byte load for two), so the loads go to the rows.
  uint64_t j01, j23, j45, j67;
  std::memcpy(&j01, j, 8), std::memcpy(&j23, j + 2, 8), std::memcpy(&j45, j + 4, 8),
      std::memcpy(&j67, j + 6, 8);
  auto at = [aos](uint64_t row) { return _mm_loadu_ps(aos + uint32_t(row)); };
  __m256 a = _mm256_set_m128(at(j45), at(j01)), b = _mm256_set_m128(at(j45 >> 32), at(j01 >> 32));
  __m256 c = _mm256_set_m128(at(j67), at(j23)), d = _mm256_set_m128(at(j67 >> 32), at(j23 >> 32));
  __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpackhi_ps(a, b);
  __m256 t2 = _mm256_unpacklo_ps(c, d), t3 = _mm256_unpackhi_ps(c, d);
  return {_mm256_shuffle_ps(t0, t2, 0x44), _mm256_shuffle_ps(t0, t2, 0xEE), _mm256_shuffle_ps(t1, t3, 0x44)};
}

SLIME_AVX2 inline Cols8 sub(const Cols8& a, const Cols8& b) {
  return {_mm256_sub_ps(a.x, b.x), _mm256_sub_ps(a.y, b.y), _mm256_sub_ps(a.z, b.z)};
}

// Edges from the 8 vertices at i, read from memory so their positions take no registers.
SLIME_AVX2 inline Cols8 edgesFrom(const Cols8& p, SoaConst pos, size_t i) {
  return {_mm256_sub_ps(p.x, _mm256_loadu_ps(pos.x + i)), _mm256_sub_ps(p.y, _mm256_loadu_ps(pos.y + i)),
          _mm256_sub_ps(p.z, _mm256_loadu_ps(pos.z + i))};
}

SLIME_AVX2 inline void addCross(const Cols8& a, const Cols8& b, __m256& nx, __m256& ny, __m256& nz) {
  nx = _mm256_fmadd_ps(a.y, b.z, _mm256_fnmadd_ps(a.z, b.y, nx));
  ny = _mm256_fmadd_ps(a.z, b.x, _mm256_fnmadd_ps(a.x, b.z, ny));
  nz = _mm256_fmadd_ps(a.x, b.y, _mm256_fnmadd_ps(a.y, b.x, nz));
}

// In runs of kNormalRun vertices: first the ring sums into a small buffer, then their
// normalisation and the interleaved store. Done in one loop, the long chain of one block (the
// loads, the cross products, the reciprocal square root) left the processor too little
// independent work to overlap.
constexpr size_t kNormalRun = 64;

SLIME_AVX2 void normalsAvx2(SoaConst pos, const FanTable& fans, size_t n8, const float* aos, float* out) {
  static_assert(FanTable::kFanSlots % 2 == 0, "the ring is summed two faces at a time");
  const int32_t* nb = fans.rows.data();
  const size_t stride = fans.stride;
  const __m256 tiny = _mm256_set1_ps(1e-30f);
  alignas(32) float sum[3][kNormalRun];
  for (size_t run = 0; run < n8; run += kNormalRun) {
    size_t len = n8 - run < kNormalRun ? n8 - run : kNormalRun;
    for (size_t b = 0; b < len; b += 8) {
      size_t i = run + b;
      const int32_t* row = nb + i;
      // The ring sum of cross(e[s], e[s+1]) taken two faces at a time: cross(e0, e1) +
      // cross(e1, e2) = cross(e1, p2 - p0), the vertex itself cancelling. Half the cross
      // products and a chain of six fused multiply-adds instead of twelve; going round with
      // only the last even slot kept leaves few registers to spill.
      const Cols8 p0 = rowsAt(aos, row);
      Cols8 prev = p0;
      __m256 nx = _mm256_setzero_ps(), ny = _mm256_setzero_ps(), nz = _mm256_setzero_ps();
#pragma GCC unroll 4
      for (int s = 1; s < FanTable::kFanSlots; s += 2) {
        Cols8 e = edgesFrom(rowsAt(aos, row + s * stride), pos, i);
        Cols8 next = s + 1 < FanTable::kFanSlots ? rowsAt(aos, row + (s + 1) * stride) : p0;
        addCross(e, sub(next, prev), nx, ny, nz);
        prev = next;
      }
      _mm256_store_ps(sum[0] + b, nx), _mm256_store_ps(sum[1] + b, ny), _mm256_store_ps(sum[2] + b, nz);
    }
    for (size_t b = 0; b < len; b += 8) {
      __m256 nx = _mm256_load_ps(sum[0] + b), ny = _mm256_load_ps(sum[1] + b),
             nz = _mm256_load_ps(sum[2] + b);
      __m256 l2 = _mm256_fmadd_ps(nz, nz, _mm256_fmadd_ps(ny, ny, _mm256_mul_ps(nx, nx)));
      __m256 inv = _mm256_and_ps(rsqrtNr(l2), _mm256_cmp_ps(l2, tiny, _CMP_GT_OQ));
      storeAos8(out + 3 * (run + b), _mm256_mul_ps(nx, inv), _mm256_mul_ps(ny, inv), _mm256_mul_ps(nz, inv));
    }
  }
}
#undef SLIME_AVX2
#endif  // SLIME_X86

bool useAvx2(Path path) {
  return SLIME_X86 && path == Path::Avx2 && avx2Available();
}

}  // namespace

// ---- entry points ----

SpringResult springStep(Path path, Soa pos, SoaConst rest, Soa vel, size_t n, const SpringParams& spring,
                        const PushParams& params, const Push* pushes, int pushCount, eng::Vec3* meshOut,
                        bool measure) {
  float* mesh = reinterpret_cast<float*>(meshOut);
  size_t n8 = 0;
  SpringResult r;
#if SLIME_X86
  if (useAvx2(path)) {
    // The fused loop carries at most kMaxFusedPushes pushes; more in one frame go first, alone.
    while (pushCount > kMaxFusedPushes) {
      push(path, {pos.x, pos.y, pos.z}, vel, n, params, *pushes);
      ++pushes, --pushCount;
    }
    n8 = n & ~size_t(7);
    // A scale of zero: every scaled offset is zero, and a zero offset gets no push.
    int fused = params.scale * params.scale > 0 ? pushCount : 0;
    r = measure ? springAvx2<true>(pos, rest, vel, n8, spring, params, pushes, fused, mesh)
                : springAvx2<false>(pos, rest, vel, n8, spring, params, pushes, fused, mesh);
  }
#endif
  SpringResult tail = springScalar(pos, rest, vel, n8, n, spring, params, pushes, pushCount, mesh);
  if (!measure) return {};
  r.maxSpeed = maxOf(r.maxSpeed, tail.maxSpeed);
  r.maxOffset = maxOf(r.maxOffset, tail.maxOffset);
  return r;
}

void push(Path path, SoaConst pos, Soa vel, size_t n, const PushParams& params, Push p) {
  size_t n8 = 0;
#if SLIME_X86
  if (useAvx2(path)) {
    n8 = n & ~size_t(7);
    if (params.scale * params.scale > 0) pushAvx2(pos, vel, n8, params, p);
  }
#endif
  pushScalar(pos, vel, n8, n, params, p);
}

void normals(Path path, SoaConst pos, FanTable& fans, eng::Vec3* out, const eng::Vec3* interleaved) {
  float* o = reinterpret_cast<float*>(out);
  size_t n = fans.vertexCount, n8 = 0;
#if SLIME_X86
  if (useAvx2(path)) {
    n8 = n & ~size_t(7);
    const float* aos = reinterpret_cast<const float*>(interleaved);
    if (!aos) {
      packAvx2(pos, n, fans.packed.data());
      aos = fans.packed.data();
    }
    normalsAvx2(pos, fans, n8, aos, o);
  }
#endif
  normalsScalar(pos, fans, n8, n, o);
}

void normalsTriangles(SoaConst pos, size_t n, const uint32_t* indices, size_t indexCount, eng::Vec3* out) {
  for (size_t i = 0; i < n; ++i) out[i] = {};
  for (size_t t = 0; t + 2 < indexCount; t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    float abx = pos.x[b] - pos.x[a], aby = pos.y[b] - pos.y[a], abz = pos.z[b] - pos.z[a];
    float acx = pos.x[c] - pos.x[a], acy = pos.y[c] - pos.y[a], acz = pos.z[c] - pos.z[a];
    eng::Vec3 f{aby * acz - abz * acy, abz * acx - abx * acz, abx * acy - aby * acx};
    out[a] += f, out[b] += f, out[c] += f;
  }
  for (size_t i = 0; i < n; ++i) storeNormal(out[i].x, out[i].y, out[i].z, &out[i].x);
}

// ---- fan table ----

bool buildFans(const uint32_t* indices, size_t indexCount, size_t vertexCount, FanTable& out) {
  constexpr int S = FanTable::kFanSlots;
  out = FanTable{};
  if (vertexCount == 0 || vertexCount > size_t(INT32_MAX / 4) || indexCount % 3 != 0) return false;
  // Each face gives each of its corners one (next, previous) pair in winding order.
  struct Pair {
    int32_t next, prev;
  };
  std::vector<Pair> pairs(vertexCount * S);
  std::vector<uint8_t> count(vertexCount, 0);
  for (size_t t = 0; t < indexCount; t += 3) {
    uint32_t v[3] = {indices[t], indices[t + 1], indices[t + 2]};
    if (v[0] >= vertexCount || v[1] >= vertexCount || v[2] >= vertexCount) return false;
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) return false;
    for (int c = 0; c < 3; ++c) {
      uint32_t at = v[c];
      if (count[at] == S) return false;
      pairs[at * S + count[at]++] = {int32_t(v[(c + 1) % 3]), int32_t(v[(c + 2) % 3])};
    }
  }
  size_t stride = (vertexCount + 7) & ~size_t(7);
  out.vertexCount = vertexCount;
  out.stride = stride;
  out.neighbours.assign(stride * S, 0);
  out.packed.assign(3 * stride + 4, 0.0f);  // one float to spare after the last vertex
  out.rows.assign(stride * S, 0);
  for (size_t i = 0; i < vertexCount; ++i) {
    int32_t self = int32_t(i);
    int m = count[i];
    int32_t ring[S + 2];
    int len = 0;
    if (m > 0) {
      Pair* p = &pairs[i * S];
      // Start an open fan at the face whose `next` is no face's `prev`; a closed ring anywhere.
      int start = 0;
      for (int a = 0; a < m; ++a) {
        bool follows = false;
        for (int b = 0; b < m; ++b) follows |= p[b].prev == p[a].next;
        if (!follows) {
          start = a;
          break;
        }
      }
      bool used[S] = {};
      int cur = start;
      ring[len++] = p[cur].next;
      for (int step = 0; step < m; ++step) {
        used[cur] = true;
        ring[len++] = p[cur].prev;
        if (step + 1 == m) break;
        int nextFace = -1;
        for (int b = 0; b < m; ++b)
          if (!used[b] && p[b].next == p[cur].prev) nextFace = b;
        if (nextFace < 0) {
          out = FanTable{};
          return false;  // two fans meet at this vertex
        }
        cur = nextFace;
      }
      bool closed = ring[len - 1] == ring[0];
      if (closed) {
        --len;  // the ring's first neighbour closes it
        for (int s = len; s < S; ++s) ring[s] = ring[0];
      } else {
        if (len + 1 > S) {
          out = FanTable{};
          return false;
        }
        for (int s = len; s < S; ++s) ring[s] = self;
      }
    } else {
      for (int s = 0; s < S; ++s) ring[s] = self;
    }
    for (int s = 0; s < S; ++s) {
      out.neighbours[s * stride + i] = ring[s];
      out.rows[s * stride + i] = 3 * ring[s];
    }
  }
  return true;
}

}  // namespace game::deform
