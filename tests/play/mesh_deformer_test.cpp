/*
 * Checks the slime's spring simulation at two levels. The deform kernels run on bare coordinate
 * arrays, where the AVX2 path must give the scalar path's numbers within a tolerance. The
 * MeshDeformer then runs inside a small world, where a push adds velocity, the next frame moves
 * the vertices and rewrites the mesh, and the spring pulls them back to the rest shape. Most world
 * tests run one frame before they push, because the deformer builds its arrays in its first run
 * and drops a push that comes earlier.
 */
#include "play/mesh_deformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "content/slime_meshes.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"

namespace {

using eng::Vec3;
namespace deform = game::deform;

// The worlds advance by this fixed step and the kernel tests scale their parameters with it, so a
// force of 10 becomes a velocity change of 10 / 60 = 0.167 at most.
constexpr double kDt = 1.0 / 60.0;

// The scalar path is listed unconditionally, AVX2 only where the processor has it, so loops over
// this list still test something on older machines.
std::vector<deform::Path> paths() {
  std::vector<deform::Path> out{deform::Path::Scalar};
  if (deform::avx2Available()) out.push_back(deform::Path::Avx2);
  return out;
}

// The largest distance of a vertex from its rest place, in the mesh's own units: at scale 2, a
// result of 0.1 is 0.2 in the world. Exactly 0 means that no vertex is displaced.
float maxOffset(const game::MeshDeformer& d) {
  float m = 0;
  auto rest = d.originalVertices(), now = d.displacedVertices();
  for (size_t i = 0; i < rest.size(); ++i) m = std::max(m, (now[i] - rest[i]).length());
  return m;
}

// A slime object: icosphere mesh, collider, deformer, the two decoration holders.
struct SlimeWorld {
  // Declaration order matters: members are initialised in this order, and the slime is created in
  // the world, then the deformer on the slime. The references stay tied to this world, so it must
  // outlive them.
  eng::World world;
  eng::GameObject& slime;
  game::MeshDeformer& deformer;

  // The default sphere has radius 1 and scale 2, so its front surface lies at z = -2. That is why
  // the tests press at about z = -2.1, just outside it.
  explicit SlimeWorld(std::shared_ptr<eng::Mesh> mesh = content::makeIcosphere(3), float scale = 2.0f)
      : slime(world.createObject("Slime")), deformer(addParts(slime, std::move(mesh), scale)) {}

  static game::MeshDeformer& addParts(eng::GameObject& o, std::shared_ptr<eng::Mesh> mesh, float scale) {
    // Scale, mesh and collider are in place before the deformer is added, so its first run finds
    // them complete.
    o.transform().localScale = {scale, scale, scale};
    o.addComponent<eng::MeshFilter>(mesh);
    o.addComponent<eng::MeshCollider>().mesh = mesh;
    return o.addComponent<game::MeshDeformer>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kDt);
  }
  // A frame in which a finger presses at `world point`, as the touch input does it.
  void pressFrame(Vec3 point, float force = 10) {
    // The push comes before the frame, so this frame's spring step already includes it. Calling
    // this repeatedly from one point acts like a finger held still.
    deformer.AddDeformingForce(point, force);
    world.runFrame(kDt);
  }
};

// ---- the loops: both paths, the same numbers ----

struct SoaState {
  // Rest positions (r), current positions (p) and velocities (v), one array per axis as the
  // kernels take them. The same size and seed give identical contents, so two states can go
  // through different paths and be compared. The returned views point into these vectors, which
  // must not be resized while a view is in use.
  std::vector<float> rx, ry, rz, px, py, pz, vx, vy, vz;
  explicit SoaState(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    for (auto* a : {&rx, &ry, &rz, &px, &py, &pz, &vx, &vy, &vz}) a->resize(n);
    for (size_t i = 0; i < n; ++i) {
      rx[i] = u(rng), ry[i] = u(rng), rz[i] = u(rng);
      // Positions start at most 0.1 per axis from rest, so the spring has a pull to work on from
      // the first step.
      px[i] = rx[i] + 0.1f * u(rng), py[i] = ry[i] + 0.1f * u(rng), pz[i] = rz[i] + 0.1f * u(rng);
      vx[i] = u(rng), vy[i] = u(rng), vz[i] = u(rng);
    }
  }
  deform::Soa pos() { return {px.data(), py.data(), pz.data()}; }
  deform::SoaConst rest() const { return {rx.data(), ry.data(), rz.data()}; }
  deform::Soa vel() { return {vx.data(), vy.data(), vz.data()}; }
};

// The tolerance is absolute near zero and relative for large values: with tol 1e-4, a value of 3
// may differ by 4e-4. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectNear(const std::vector<float>& a, const std::vector<float>& b, float tol, const char* what) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    ASSERT_NEAR(a[i], b[i], tol * (1 + std::fabs(a[i]))) << what << " at " << i;
}

TEST(DeformKernels, SimdAndScalarSpringWithPushesAgree) {
  // 5 vertices run the tail alone, 64 are eight full blocks with no tail, and 1029 are 128 blocks
  // and a tail of 5.
  if (!deform::avx2Available()) GTEST_SKIP() << "this processor has no AVX2: only the scalar path runs here";
  // 8k + 5 vertices: whole blocks and a scalar tail; a push point on a vertex gives a zero d.
  for (size_t n : {5u, 64u, 1029u}) {
    SoaState a(n, 7), b(n, 7);
    // The values are for a slime of scale 2: the pull per step is 2 * 20 / 60 = 0.667, the
    // velocity keeps 1 - 5 / 60 = 0.917 of itself, and dt is divided by the scale to move local
    // positions.
    deform::SpringParams sp{2 * 20 * float(kDt), 1 - 5 * float(kDt), float(kDt) / 2};
    deform::PushParams pp{2, 5 / 1.25f, 5};
    deform::Push pushes[3] = {{0.1f, 0.2f, -1.1f, 10 * float(kDt)},
                              {a.px[0], a.py[0], a.pz[0], 10 * float(kDt)},
                              {-0.4f, 0.0f, 0.3f, 4 * float(kDt)}};
    std::vector<Vec3> meshA(n), meshB(n);
    // Thirty steps feed each path its own results, so a small difference in one step would have
    // room to grow and show up.
    for (int f = 0; f < 30; ++f) {
      auto ra = deform::springStep(deform::Path::Scalar, a.pos(), a.rest(), a.vel(), n, sp, pp, pushes, 3,
                                   meshA.data());
      auto rb = deform::springStep(deform::Path::Avx2, b.pos(), b.rest(), b.vel(), n, sp, pp, pushes, 3,
                                   meshB.data());
      EXPECT_NEAR(ra.maxSpeed, rb.maxSpeed, 1e-3f * (1 + ra.maxSpeed));
      EXPECT_NEAR(ra.maxOffset, rb.maxOffset, 1e-3f * (1 + ra.maxOffset));
    }
    expectNear(a.px, b.px, 1e-4f, "x");
    expectNear(a.pz, b.pz, 1e-4f, "z");
    expectNear(a.vy, b.vy, 1e-3f, "vy");
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(meshB[i], (Vec3{b.px[i], b.py[i], b.pz[i]})) << "the mesh gets exactly the new positions";
      ASSERT_NEAR(meshA[i].y, meshB[i].y, 1e-4f * (1 + std::fabs(meshA[i].y)));
    }
  }
}

TEST(DeformKernels, SimdAndScalarPushAndNormalsAgree) {
  if (!deform::avx2Available()) GTEST_SKIP() << "this processor has no AVX2: only the scalar path runs here";
  auto mesh = content::makeIcosphere(3);  // 642 vertices: 80 blocks and a tail of 2
  size_t n = mesh->vertices.size();
  SoaState a(n, 3), b(n, 3);
  // Only x is stretched, by up to 5 percent and differently per vertex, so the normals are no
  // longer simply the sphere's positions.
  for (SoaState* s : {&a, &b})
    for (size_t i = 0; i < n; ++i)
      s->px[i] = mesh->vertices[i].x * (1 + 0.05f * std::sin(float(i))), s->py[i] = mesh->vertices[i].y,
      s->pz[i] = mesh->vertices[i].z;
  // The SIMD push takes the scale out of the loop: a mirrored (negative) scale and a zero one
  // must push as the scalar loop does.
  for (float scale : {2.0f, -1.5f, 0.0f}) {
    deform::PushParams pp{scale, 4, 5};
    deform::Push p{0.2f, 0.1f, -1.05f, 0.2f};
    deform::push(deform::Path::Scalar, {a.px.data(), a.py.data(), a.pz.data()}, a.vel(), n, pp, p);
    deform::push(deform::Path::Avx2, {b.px.data(), b.py.data(), b.pz.data()}, b.vel(), n, pp, p);
    expectNear(a.vx, b.vx, 1e-5f, "vx");
    expectNear(a.vz, b.vz, 1e-5f, "vz");
  }

  deform::FanTable fans;
  ASSERT_TRUE(deform::buildFans(mesh->indices.data(), mesh->indices.size(), n, fans));
  std::vector<Vec3> na(n), nb(n), nt(n);
  // Three routes to the same normals: the fan table on both paths, and the plain triangle loop
  // that needs no table. The last check holds them to unit length.
  deform::normals(deform::Path::Scalar, {a.px.data(), a.py.data(), a.pz.data()}, fans, na.data());
  deform::normals(deform::Path::Avx2, {b.px.data(), b.py.data(), b.pz.data()}, fans, nb.data());
  deform::normalsTriangles({a.px.data(), a.py.data(), a.pz.data()}, n, mesh->indices.data(),
                           mesh->indices.size(), nt.data());
  for (size_t i = 0; i < n; ++i) {
    ASSERT_NEAR((na[i] - nb[i]).length(), 0, 1e-5f) << i;
    ASSERT_NEAR((na[i] - nt[i]).length(), 0, 1e-5f) << "the ring sum is the area-weighted face sum, " << i;
    ASSERT_NEAR(na[i].length(), 1, 1e-5f);
  }
}

// A refused mesh must leave the table empty, and the deformer must still light such a mesh
// correctly. The second half therefore dents the UV sphere and compares its normals with those the
// engine computes for a copy.
TEST(DeformKernels, FanTableRefusesMeshesItCannotHoldAndTheTriangleLoopCoversThem) {
  // A UV sphere has 32 faces at each pole.
  auto uv = eng::shapes::sphere(1, 32, 16);
  deform::FanTable fans;
  EXPECT_FALSE(deform::buildFans(uv->indices.data(), uv->indices.size(), uv->vertices.size(), fans));
  EXPECT_TRUE(fans.empty());
  // An open grid (border vertices are open fans) fits.
  auto quad = eng::shapes::quad();
  EXPECT_TRUE(deform::buildFans(quad->indices.data(), quad->indices.size(), quad->vertices.size(), fans));
  std::vector<uint32_t> bad = {0, 1, 1};
  EXPECT_FALSE(deform::buildFans(bad.data(), bad.size(), 3, fans)) << "a degenerate triangle";
  // Index 7 does not exist in a mesh of 3 vertices, so the builder has to check the range before
  // it uses an index.
  std::vector<uint32_t> outOfRange = {0, 1, 7};
  EXPECT_FALSE(deform::buildFans(outOfRange.data(), outOfRange.size(), 3, fans));

  SlimeWorld s(uv, 1.0f);
  s.frames(1);
  s.pressFrame({0.2f, 0.1f, -1.2f});
  eng::Mesh expected = *s.deformer.deformingMesh;
  expected.recalculateNormals();
  for (size_t i = 0; i < expected.normals.size(); ++i)
    ASSERT_NEAR((expected.normals[i] - s.deformer.deformingMesh->normals[i]).length(), 0, 1e-5f) << i;
}

// ---- the push fall-off ----

struct FalloffCase {
  float distance;  // scaled units from the push point
  // The factor is 5 / 1.25 = 4 below half a unit and 5 + 5 * distance from there on: 7.5 at 0.5,
  // 10 at 1, 20 at 3.
  float k;         // the factor the fall-off uses there (valueChange 5)
};

class PushFalloff : public ::testing::TestWithParam<FalloffCase> {};

TEST_P(PushFalloff, VelocityGainFollowsTheFactor) {
  const FalloffCase c = GetParam();
  const float scale = 0.5f, forceDt = 10 * float(kDt);
  for (deform::Path path : paths()) {
    // Nine copies of the vertex: a block of eight and a tail of one.
    const size_t n = 9;
    // The kernel multiplies by the scale, so the position is divided by it first: a distance of
    // 0.2 at scale 0.5 puts the vertex at x = 0.4.
    std::vector<float> x(n, c.distance / scale), y(n, 0), z(n, 0), vx(n, 0), vy(n, 0), vz(n, 0);
    deform::push(path, {x.data(), y.data(), z.data()}, {vx.data(), vy.data(), vz.data()}, n,
                 {scale, 5 / 1.25f, 5}, {0, 0, 0, forceDt});
    float dk = c.distance * c.k;
    // At distance 0.49 the gain is 0.167 / (1 + 1.96²) = 0.034, and at 0.5 it is 0.167 / (1 +
    // 3.75²) = 0.011, the step down. On the push point itself there is no direction to push in, so
    // the gain must be 0 and not NaN.
    float expected = c.distance > 0 ? forceDt / (1 + dk * dk) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(vx[i], expected, 1e-6f * (1 + expected)) << "distance " << c.distance << " lane " << i;
      EXPECT_EQ(vy[i], 0.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, PushFalloff,
                         ::testing::Values(FalloffCase{0.0f, 0}, FalloffCase{0.2f, 4}, FalloffCase{0.49f, 4},
                                           FalloffCase{0.5f, 7.5f}, FalloffCase{1.0f, 10},
                                           FalloffCase{3.0f, 20}));

TEST(MeshDeformer, PushFallsOffWithDistanceAndStepsDownAtHalfAUnit) {
  SlimeWorld s;
  s.frames(1);
  // No frame runs between the push and the reading of the velocities, so they hold the push alone,
  // without spring or damping.
  s.deformer.AddDeformingForce({0, 0, -2.2f}, 10);  // 0.2 world units in front of the front pole
  auto vel = s.deformer.vertexVelocities();
  auto pos = s.deformer.displacedVertices();
  eng::Vec3 p = s.slime.transform().inverseTransformPoint({0, 0, -2.2f});
  // Speed against distance: never rising with distance, except where k steps at 0.5.
  std::vector<std::pair<float, float>> bySpeed;
  // The pairs hold distance first and speed second, so the sort orders them by distance. The
  // factor 2 turns local lengths into world units at scale 2.
  for (size_t i = 0; i < pos.size(); ++i) bySpeed.push_back({(pos[i] - p).length() * 2, vel[i].length()});
  std::sort(bySpeed.begin(), bySpeed.end());
  for (size_t i = 1; i < bySpeed.size(); ++i) {
    bool acrossStep = bySpeed[i - 1].first < 0.5f && bySpeed[i].first >= 0.5f;
    if (!acrossStep) {
      ASSERT_LE(bySpeed[i].second, bySpeed[i - 1].second * (1 + 1e-5f)) << bySpeed[i].first;
    }
  }
  EXPECT_GT(bySpeed.front().second, 100 * bySpeed.back().second) << "the far side hardly moves";
}

// ---- a frame of the slime ----

TEST(MeshDeformer, AtRestStaysExactlyAtRestAndSkipsTheUpload) {
  SlimeWorld s;
  s.frames(1);
  ASSERT_TRUE(s.deformer.m_isStart);
  EXPECT_EQ(s.deformer.uniformScale, 2.0f);
  // Taken after the first run, which sets up the mesh. From then on the version may change only
  // when vertices are rewritten.
  uint64_t version = s.deformer.deformingMesh->version;
  s.frames(30);
  EXPECT_EQ(maxOffset(s.deformer), 0.0f);
  auto v = s.deformer.vertexVelocities();
  for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], Vec3{});
  EXPECT_EQ(s.deformer.deformingMesh->version, version) << "nothing changed, nothing to upload";
}

TEST(MeshDeformer, FirstRunTakesItsOwnMeshAndTheColliderKeepsTheRestShape) {
  auto shared = content::makeIcosphere(2);
  SlimeWorld s(shared);
  s.frames(1);
  ASSERT_NE(s.deformer.deformingMesh, shared) << "the deformer changes its own copy, not the asset";
  EXPECT_EQ(s.slime.getComponent<eng::MeshFilter>()->sharedMesh, s.deformer.deformingMesh);
  EXPECT_EQ(s.slime.getComponent<eng::MeshCollider>()->mesh, shared) << "the touch ray sees the rest shape";
  s.pressFrame({0, 0, -2.1f});
  // The asset is compared with a freshly generated sphere, because other slimes may share it and a
  // dent must not leak into them.
  EXPECT_EQ(shared->vertices, content::makeIcosphere(2)->vertices);
  for (size_t i = 0; i < s.deformer.deformingMesh->vertices.size(); ++i)
    ASSERT_EQ(s.deformer.deformingMesh->vertices[i], s.deformer.displacedVertices()[i]) << "the drawn mesh dents";
  // A still finger pushes from the same point while the dent deepens: the ray meets the rest
  // surface at -2, not the dent.
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::physics::raycast(s.world, eng::Ray{{0, 0, -10}, {0, 0, 1}}, &hit));
  EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);
}

TEST(MeshDeformer, SpringsBackToRestAndSettlesExactly) {
  for (deform::Path path : paths()) {
    SlimeWorld s;
    s.deformer.setKernelPath(path);
    s.frames(1);
    for (int i = 0; i < 20; ++i) s.pressFrame({0.3f, 0.2f, -2.1f});
    float dented = maxOffset(s.deformer);
    EXPECT_GT(dented, 0.01f);
    EXPECT_FALSE(s.deformer.atRest());
    s.frames(60);
    EXPECT_LT(maxOffset(s.deformer), dented * 0.5f) << "a second later most of the dent is gone";
    s.frames(60 * 20);
    // A damped spring only approaches its rest position, so exact zeros after twenty seconds
    // require the deformer to snap the last tiny offsets to rest. The drawn mesh must receive that
    // final state too.
    EXPECT_TRUE(s.deformer.atRest());
    EXPECT_EQ(maxOffset(s.deformer), 0.0f);
    auto mesh = s.deformer.deformingMesh;
    auto rest = s.deformer.originalVertices();
    for (size_t i = 0; i < rest.size(); ++i) ASSERT_EQ(mesh->vertices[i], rest[i]);
  }
}

TEST(MeshDeformer, ScalarAndSimdSlimesMoveAlike) {
  if (!deform::avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
  SlimeWorld a, b;
  a.deformer.setKernelPath(deform::Path::Scalar);
  b.deformer.setKernelPath(deform::Path::Avx2);
  a.frames(1), b.frames(1);
  for (int i = 0; i < 40; ++i) {
    a.deformer.AddDeformingForce({0.3f, 0.2f, -2.1f}, 10),
        b.deformer.AddDeformingForce({0.3f, 0.2f, -2.1f}, 10);
    // A second push in the same frame checks that several waiting pushes add up alike on both
    // paths.
    a.deformer.AddDeformingForce({-0.5f, 0, -2.1f}, 10), b.deformer.AddDeformingForce({-0.5f, 0, -2.1f}, 10);
    a.frames(1), b.frames(1);
  }
  auto pa = a.deformer.displacedVertices(), pb = b.deformer.displacedVertices();
  for (size_t i = 0; i < pa.size(); ++i) {
    ASSERT_NEAR((pa[i] - pb[i]).length(), 0, 1e-4f) << i;
    ASSERT_NEAR((a.deformer.deformingMesh->normals[i] - b.deformer.deformingMesh->normals[i]).length(), 0,
                1e-4f);
  }
}

TEST(MeshDeformer, HidingMidWobbleRestoresTheRestShape) {
  SlimeWorld s;
  s.frames(1);
  for (int i = 0; i < 5; ++i) s.pressFrame({0, 0, -2.1f});
  s.deformer.AddDeformingForce({0, 0, -2.1f}, 10);  // a push still waiting for its frame
  // No frame runs after the hide, so the restoring has to happen in the hide itself.
  s.slime.setActive(false);
  EXPECT_EQ(maxOffset(s.deformer), 0.0f);
  s.slime.setActive(true);
  s.frames(1);
  EXPECT_EQ(maxOffset(s.deformer), 0.0f) << "the waiting push went with the hide";
  auto rest = s.deformer.originalVertices();
  for (size_t i = 0; i < rest.size(); ++i) ASSERT_EQ(s.deformer.deformingMesh->vertices[i], rest[i]);
}

TEST(MeshDeformer, PushBeforeTheFirstRunOrOnAZeroScaleDoesNothingHarmful) {
  SlimeWorld s;
  s.deformer.AddDeformingForce({0, 0, -2.1f}, 10);  // no arrays yet
  s.frames(1);
  EXPECT_EQ(maxOffset(s.deformer), 0.0f);
  // With scale 0, dividing by the scale would give infinities that spread into the mesh, so only
  // finite coordinates are asked for here.
  SlimeWorld flat(content::makeIcosphere(2), 0.0f);
  flat.frames(1);
  flat.pressFrame({0, 0, -0.1f});
  for (size_t i = 0; i < flat.deformer.deformingMesh->vertices.size(); ++i)
    ASSERT_TRUE(std::isfinite(flat.deformer.deformingMesh->vertices[i].x));
}

// ---- decorations pinned to vertices ----

TEST(MeshDeformer, PicturesFollowTheirVerticesAndPiecesWhenPicturesAreHidden) {
  SlimeWorld s;
  eng::GameObject& pictures = s.world.createObject("Decoration_2D", &s.slime);
  eng::GameObject& pieces = s.world.createObject("Decoration_3D", &s.slime);
  eng::GameObject& pic = s.world.createObject("Picture", &pictures);
  auto& sr = pic.addComponent<eng::SpriteRenderer>();
  eng::GameObject& piece = s.world.createObject("Piece", &pieces);
  // The vertex with the smallest z faces the finger, so the dent moves it clearly. Its index stays
  // valid after the first run, because the deformer's own mesh keeps the vertex order.
  auto front = int(std::min_element(s.slime.getComponent<eng::MeshFilter>()->sharedMesh->vertices.begin(),
                                    s.slime.getComponent<eng::MeshFilter>()->sharedMesh->vertices.end(),
                                    [](Vec3 a, Vec3 b) { return a.z < b.z; }) -
                   s.slime.getComponent<eng::MeshFilter>()->sharedMesh->vertices.begin());
  s.deformer.m_list_Toppings.emplace_back(front, pic.ref(), eng::Handle<eng::SpriteRenderer>(sr));
  s.deformer.m_list_Toppings_3D.emplace_back(front, piece.ref());
  // Index 1048576 lies far beyond the sphere's 642 vertices and must be skipped. The entry shares
  // the first picture's object, so moving it by a wrong vertex would also spoil the position check
  // below.
  s.deformer.m_list_Toppings.emplace_back(1 << 20, pic.ref(),
                                          eng::Handle<eng::SpriteRenderer>(sr));  // no such vertex
  s.frames(1);
  for (int i = 0; i < 10; ++i) s.pressFrame({0.05f, 0, -2.1f});
  // Decorations sit 0.01 world units in front of their vertex, towards negative z, so the surface
  // does not cover them.
  Vec3 expected = s.deformer.vertexWorldPosition(front) - Vec3{0, 0, 0.01f};
  EXPECT_NEAR((pic.transform().position() - expected).length(), 0, 1e-5f);
  EXPECT_GT(pic.transform().position().z, -2.0f) << "pushed in with the dent";
  Vec3 pieceBefore = piece.transform().position();

  // Hiding the picture holder hands the vertex following over to the 3D pieces, and one more
  // pressed frame must bring the piece to its vertex.
  pictures.setActive(false);
  s.pressFrame({0.05f, 0, -2.1f});
  expected = s.deformer.vertexWorldPosition(front) - Vec3{0, 0, 0.01f};
  EXPECT_NEAR((piece.transform().position() - expected).length(), 0, 1e-5f);
  EXPECT_NE(piece.transform().position(), pieceBefore);
}

TEST(MeshDeformer, PictureOperations) {
  SlimeWorld s;
  eng::GameObject& holder = s.world.createObject("Decoration_2D", &s.slime);
  std::vector<eng::SpriteRenderer*> renderers;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& o = s.world.createObject("P" + std::to_string(i), &holder);
    auto& r = o.addComponent<eng::SpriteRenderer>();
    r.setEnabled(false);
    renderers.push_back(&r);
    s.deformer.m_list_Toppings.emplace_back(i, o.ref(), eng::Handle<eng::SpriteRenderer>(r));
  }
  s.frames(1);
  // Each call switches on one more renderer in list order: after the first call only P0 is on,
  // after the second P0 and P1, after the third all three.
  for (int call = 0; call < 3; ++call) {
    s.deformer.Func_Enable_Next_Sprite();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(renderers[size_t(i)]->enabled(), i <= call) << "call " << call;
  }
  s.deformer.Func_Enable_Next_Sprite();  // all on: nothing to do
  s.deformer.Func_Enable_Or_Disable(false);
  for (auto* r : renderers) EXPECT_FALSE(r->enabled());

  auto sprite = std::make_shared<eng::Sprite>();
  for (bool sphere : {true, false})
    for (int round = 0; round < 20; ++round) {
      s.deformer.Func_Set_Sprite_Decoration(sprite, sphere);
      for (auto& t : s.deformer.m_list_Toppings) {
        EXPECT_EQ(t.m_sprite->sprite, sprite);
        // Sphere: tilted at most 10 degrees about x and y, any turn about z. Plane: laid down
        // by 80 to 99 degrees about x.
        Vec3 facing = t.m_trans->transform().localRotation * Vec3{0, 0, 1};
        // Two tilts of 10 degrees leave cos(10°)² = 0.970 of the facing along z, just above the
        // limit. Laid down, sin(80°) = 0.985 is the smallest share along y, and its sign depends
        // on the turn, hence fabs. The angles are random, so 20 rounds are tried.
        if (sphere)
          EXPECT_GT(facing.z, 0.96f);
        else
          EXPECT_GT(std::fabs(facing.y), 0.95f);
      }
    }

  const eng::Color c1{1, 0, 0, 1}, c2{0, 1, 0, 1}, c3{0, 0, 1, 1};
  // One round may well miss a colour, so membership is checked every time but the appearance of
  // all three only after 20 rounds.
  bool seen[3] = {};
  for (int round = 0; round < 20; ++round) {
    s.deformer.Func_Random_Color(c1, c2, c3);
    for (auto* r : renderers) {
      ASSERT_TRUE(r->color == c1 || r->color == c2 || r->color == c3);
      seen[r->color == c1 ? 0 : r->color == c2 ? 1 : 2] = true;
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  s.deformer.Func_Reset_Color(eng::Color::white());
  for (auto* r : renderers) EXPECT_EQ(r->color, eng::Color::white());
}

}  // namespace
