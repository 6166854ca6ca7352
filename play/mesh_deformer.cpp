#include "play/mesh_deformer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

// Settled: every velocity component below this (world units per second) and every vertex
// within kSettleOffset world units of rest. A ten-thousandth of a pixel on a phone screen.
constexpr float kSettleSpeed = 1e-4f;
constexpr float kSettleOffset = 1e-5f;
// 1 cm of the picture in front of the surface, towards the camera.
constexpr eng::Vec3 kToppingLift{0, 0, 0.01f};
// The settle test runs every kMeasureEvery frames once kQuietFrames frames passed without a push.
constexpr int kQuietFrames = 30;
constexpr int kMeasureEvery = 4;

}  // namespace

MeshDeformer::MeshDeformer(const MeshDeformer& other)
    : eng::Behaviour<MeshDeformer>(other),
      springForce(other.springForce),
      damping(other.damping),
      valueChange(other.valueChange),
      uniformScale(other.uniformScale),
      m_list_Toppings(other.m_list_Toppings),
      m_list_Toppings_3D(other.m_list_Toppings_3D),
      path_(other.path_) {}

MeshDeformer::VertexArray MeshDeformer::view(const Soa& s) const {
  VertexArray v;
  v.x_ = s.x, v.y_ = s.y, v.z_ = s.z;
  v.n_ = n_;
  return v;
}

MeshDeformer::VertexArray MeshDeformer::vertexVelocities() {
  FlushPendingPushes();
  return view(vel_);
}

void MeshDeformer::start() {
  FirstRun();
}

void MeshDeformer::FirstRun() {
  auto* filter = getComponent<eng::MeshFilter>();
  if (!filter || !filter->sharedMesh) {
    eng::log::warning("MeshDeformer on \"" + gameObject().name +
                      "\" has no mesh to deform: give its object a MeshFilter with a mesh");
    return;
  }
  std::shared_ptr<eng::Mesh> shared = filter->sharedMesh;
  deformingMesh = filter->meshInstance();
  // The collider the touch ray hits keeps the rest shape (the shared mesh): a finger held still
  // then pushes from the same point, just outside the undented surface, frame after frame, so
  // the dent stays while the finger does. Hit on the dented mesh instead, the ray would meet the
  // steep walls of the dent and push sideways from them, and the dent would fade under the finger.
  for (auto* collider : gameObject().getComponents<eng::MeshCollider>())
    if (!collider->mesh) collider->mesh = shared;

  // One spare element: the normal pass reads 16 bytes at the last vertex's 12.
  deformingMesh->vertices.reserve(deformingMesh->vertices.size() + 1);
  const std::vector<eng::Vec3>& v = deformingMesh->vertices;
  size_t n = v.size();
  block_.resize(9, n);
  n_ = n;
  Soa* arrays[3] = {&rest_, &pos_, &vel_};
  for (int a = 0; a < 3; ++a)
    *arrays[a] = {block_.array(3 * a), block_.array(3 * a + 1), block_.array(3 * a + 2)};
  for (size_t i = 0; i < n; ++i) rest_.x[i] = v[i].x, rest_.y[i] = v[i].y, rest_.z[i] = v[i].z;
  std::copy(rest_.x, rest_.x + n, pos_.x);
  std::copy(rest_.y, rest_.y + n, pos_.y);
  std::copy(rest_.z, rest_.z + n, pos_.z);
  uniformScale = transform().localScale.x;
  if (!deform::buildFans(deformingMesh->indices.data(), deformingMesh->indices.size(), n, fans_))
    fans_ = {};  // normals then come from the triangle list
  pendingCount_ = 0;
  atRest_ = true;
  meshDirty_ = true;
  m_isStart = true;
}

void MeshDeformer::ResetToRest() {
  std::copy(rest_.x, rest_.x + n_, pos_.x);
  std::copy(rest_.y, rest_.y + n_, pos_.y);
  std::copy(rest_.z, rest_.z + n_, pos_.z);
  std::fill(vel_.x, vel_.x + n_, 0.0f);
  std::fill(vel_.y, vel_.y + n_, 0.0f);
  std::fill(vel_.z, vel_.z + n_, 0.0f);
  pendingCount_ = 0;
  atRest_ = true;
  meshDirty_ = true;
}

void MeshDeformer::onDisable() {
  if (m_isStart) ResetToRest();
}

eng::Vec3 MeshDeformer::toLocal(eng::Vec3 world) const {
  return transform().inverseTransformPoint(world);
}

deform::PushParams MeshDeformer::pushParams() const {
  return {uniformScale, valueChange / 1.25f, valueChange};
}

void MeshDeformer::AddDeformingForce(eng::Vec3 point, float force) {
  if (!m_isStart) return;  // no vertices yet: the slime has not run its first frame
  if (pendingCount_ == kMaxPending) FlushPendingPushes();
  eng::Vec3 p = toLocal(point);
  // The push direction is the unit vector of d × k; k has the sign of valueChange.
  float sign = valueChange > 0 ? 1.0f : valueChange < 0 ? -1.0f : 0.0f;
  pending_[pendingCount_++] = {p.x, p.y, p.z, force * float(world().time().deltaTime) * sign};
  atRest_ = false;
}

void MeshDeformer::FlushPendingPushes() {
  if (pendingCount_ == 0) return;
  deform::ScopedFlushDenormals ftz;
  for (int i = 0; i < pendingCount_; ++i)
    deform::push(path_, pos_.cspan(), vel_.span(), n_, pushParams(), pending_[i]);
  pendingCount_ = 0;
}

void MeshDeformer::AddDeformingForce(eng::Vec3 point, float force, eng::Vec3 direction) {
  if (!m_isStart) return;
  FlushPendingPushes();
  eng::Vec3 p = toLocal(point);
  float dt = float(world().time().deltaTime);
  eng::Vec3 e{direction.x * 5, -std::fabs(direction.y), 0};
  for (size_t i = 0; i < n_; ++i) {
    eng::Vec3 d = (eng::Vec3{pos_.x[i], pos_.y[i], pos_.z[i]} - p) * uniformScale;
    float s = d.sqrLength();
    float a = dt * force / (3 * s + 1);
    eng::Vec3 dv = d.normalized() * a + e * a;
    vel_.x[i] += dv.x, vel_.y[i] += dv.y, vel_.z[i] += dv.z;
  }
  atRest_ = false;
}

void MeshDeformer::update() {
  if (!m_isStart || !deformingMesh) return;
  eng::Mesh& mesh = *deformingMesh;
  size_t n = n_;
  if (mesh.vertices.size() != n) mesh.vertices.resize(n);           // someone replaced the arrays
  if (mesh.vertices.capacity() <= n) mesh.vertices.reserve(n + 1);  // the normal pass reads one float past
  if (mesh.normals.size() != n) mesh.normals.resize(n);

  if (pendingCount_ > 0 || !atRest_) {
    UpdateVertices(float(world().time().deltaTime));
    RecalculateNormals(true);
    mesh.markVerticesDirty();
  } else if (meshDirty_) {
    WriteMesh();
    RecalculateNormals(true);
    mesh.markVerticesDirty();
  }
  meshDirty_ = false;
  Update_Topping();
}

void MeshDeformer::UpdateVertices(float dt) {
  eng::Mesh& mesh = *deformingMesh;
  size_t n = n_;
  if (!(std::fabs(uniformScale) > 1e-12f) || !std::isfinite(uniformScale)) {
    // A slime scaled to nothing: d is zero for every vertex and dt / scale has no value.
    pendingCount_ = 0;
    WriteMesh();
    return;
  }
  deform::ScopedFlushDenormals ftz;
  // The settle test costs the loop its speed; it runs only once no push came for a while.
  quietFrames_ = pendingCount_ > 0 ? 0 : quietFrames_ + 1;
  bool measure = quietFrames_ >= kQuietFrames && quietFrames_ % kMeasureEvery == 0;
  deform::SpringParams sp{uniformScale * springForce * dt, 1 - damping * dt, dt / uniformScale};
  deform::SpringResult r =
      deform::springStep(path_, pos_.span(), rest_.cspan(), vel_.span(), n, sp, pushParams(), pending_.data(),
                         pendingCount_, mesh.vertices.data(), measure);
  pendingCount_ = 0;
  if (measure && r.maxSpeed < kSettleSpeed && r.maxOffset * std::fabs(uniformScale) < kSettleOffset) {
    ResetToRest();
    WriteMesh();
  }
}

void MeshDeformer::WriteMesh() {
  std::vector<eng::Vec3>& out = deformingMesh->vertices;
  for (size_t i = 0; i < out.size(); ++i) out[i] = {pos_.x[i], pos_.y[i], pos_.z[i]};
}

// The ring loop wins with AVX2; one vertex at a time, the triangle loop is the faster one.
bool MeshDeformer::useRings() const {
  return !fans_.empty() && path_ == deform::Path::Avx2 && deform::avx2Available();
}

void MeshDeformer::RecalculateNormals(bool meshCurrent) {
  eng::Mesh& mesh = *deformingMesh;
  deform::ScopedFlushDenormals ftz;
  if (useRings()) {
    // The ring loop reads the mesh's own vertex array when it holds pos_ (just written) and one
    // float past its end is ours to read; otherwise it copies the positions first.
    bool spare = meshCurrent && mesh.vertices.size() == n_ && mesh.vertices.capacity() > n_;
    deform::normals(path_, pos_.cspan(), fans_, mesh.normals.data(), spare ? mesh.vertices.data() : nullptr);
  } else
    deform::normalsTriangles(pos_.cspan(), n_, mesh.indices.data(), mesh.indices.size(), mesh.normals.data());
}

eng::Vec3 MeshDeformer::vertexWorldPosition(int number) const {
  if (number < 0 || size_t(number) >= n_) return transform().position();
  return transform().transformPoint(displacedVertices()[size_t(number)]);
}

void MeshDeformer::Update_Topping() {
  eng::GameObject* pictures = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
  eng::Mat4 toWorld = transform().localToWorld();
  size_t n = n_;
  auto place = [&](int number, const eng::Ref& trans) {
    eng::GameObject* o = trans.get();
    if (!o || number < 0 || size_t(number) >= n) return;  // a vertex the mesh does not have
    o->transform().setPosition(toWorld.transformPoint(displacedVertices()[size_t(number)]) - kToppingLift);
  };
  if (pictures && pictures->activeSelf())
    for (const Topping& t : m_list_Toppings) place(t.number, t.m_trans);
  else
    for (const Topping_3D& t : m_list_Toppings_3D) place(t.number, t.m_trans);
}

void MeshDeformer::Func_Enable_Or_Disable(bool isEnable) {
  for (Topping& t : m_list_Toppings)
    if (eng::SpriteRenderer* r = t.m_sprite.get()) r->setEnabled(isEnable);
}

void MeshDeformer::Func_Set_Sprite_Decoration(std::shared_ptr<eng::Sprite> sprite, bool isSphere) {
  eng::Random& rnd = world().random();
  for (Topping& t : m_list_Toppings) {
    if (eng::SpriteRenderer* r = t.m_sprite.get()) r->sprite = sprite;
    eng::GameObject* o = t.m_trans.get();
    if (!o) continue;
    eng::Vec3 angles;
    if (isSphere) {
      angles.x = float(rnd.range(-10, 10));
      angles.y = float(rnd.range(-10, 10));
      angles.z = float(rnd.range(-180, 180));
    } else {
      angles.x = float(rnd.range(-80, -100));  // -99 .. -80
      angles.y = float(rnd.range(-180, 180));
      angles.z = float(rnd.range(-2, 2));
    }
    o->transform().setLocalEulerAngles(angles);
  }
}

void MeshDeformer::Func_Random_Color(eng::Color color_1, eng::Color color_2, eng::Color color_3) {
  eng::Random& rnd = world().random();
  for (Topping& t : m_list_Toppings) {
    int pick = rnd.range(0, 3);
    if (eng::SpriteRenderer* r = t.m_sprite.get())
      r->color = pick == 0 ? color_1 : pick == 1 ? color_2 : color_3;
  }
}

void MeshDeformer::Func_Reset_Color(eng::Color color) {
  for (Topping& t : m_list_Toppings)
    if (eng::SpriteRenderer* r = t.m_sprite.get()) r->color = color;
}

void MeshDeformer::Func_Enable_Next_Sprite() {
  for (Topping& t : m_list_Toppings) {
    eng::SpriteRenderer* r = t.m_sprite.get();
    if (r && !r->enabled()) {
      r->setEnabled(true);
      return;
    }
  }
}

void MeshDeformer::Func_Change_Normal(int number, eng::GameObject& trans) {
  if (!m_isStart || !deformingMesh) return;
  eng::Mesh& mesh = *deformingMesh;
  if (mesh.normals.size() != n_) mesh.normals.resize(n_);
  RecalculateNormals(false);
  mesh.markVerticesDirty();
  if (number < 0 || size_t(number) >= mesh.normals.size()) return;
  eng::Vec3 n = mesh.normals[size_t(number)];
  eng::Vec3 right = trans.transform().right();
  trans.transform().setEulerAngles(right - n * (2 * eng::dot(right, n)));
}

}  // namespace game
