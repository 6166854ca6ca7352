#pragma once
// The soft slime: keeps, per vertex, a rest position, a displaced position and a velocity.
// A touch pushes every vertex away from the touch point with a force that falls off with
// distance; every frame a spring pulls each vertex back to rest, damping slows it, and the
// result goes to the object's own mesh (the renderer draws the dent; the mesh collider the
// touch ray hits keeps the rest shape, so a still finger pushes from a still point). The 2D
// decoration pictures (`Topping`) and 3D pieces (`Topping_3D`) are pinned
// to vertices and ride along.
//
// Data layout: the three vertex arrays are kept as separate x, y and z float arrays (structure
// of arrays), because the per-frame loops (play/deform_kernels.h) read them 8 vertices at a
// time. `originalVertices()`, `displacedVertices()` and `vertexVelocities()` are read-only views
// that give a Vec3 per index.
//
// Pushes are folded into the next spring step: AddDeformingForce records the push (point in
// local space, force × frame time) and the next update applies it to every vertex in the same
// pass as the spring. A push only adds to velocities and nothing moves a vertex in between, so
// the result is the one of pushing at once; reading vertexVelocities() applies pending pushes
// first, so nobody sees the difference.
//
// At rest nothing is computed: once every vertex is back within a hundred-thousandth of a world
// unit of its rest position and nearly still, the slime is set exactly to rest and the spring,
// the mesh upload and the normals are skipped until the next push.
#include <array>
#include <memory>
#include <vector>

#include "platform/render/media.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "play/deform_kernels.h"

namespace game {

// One 2D decoration picture on the slime, pinned to vertex `number`.
struct Topping {
  int number = 0;
  eng::Ref m_trans;  // the picture's object (its transform)
  eng::Handle<eng::SpriteRenderer> m_sprite;

  Topping() = default;
  Topping(int number_, eng::Ref tran, eng::Handle<eng::SpriteRenderer> spriteRender)
      : number(number_), m_trans(tran), m_sprite(spriteRender) {}
};

// One 3D decoration piece on the slime, pinned to vertex `number`.
struct Topping_3D {
  int number = 0;
  eng::Ref m_trans;

  Topping_3D() = default;
  Topping_3D(int number_, eng::Ref tran) : number(number_), m_trans(tran) {}
};

class MeshDeformer : public eng::Behaviour<MeshDeformer> {
 public:
  // A read-only view of one structure-of-arrays vertex array.
  class VertexArray {
   public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    eng::Vec3 operator[](size_t i) const { return {x_[i], y_[i], z_[i]}; }

   private:
    friend class MeshDeformer;
    const float *x_ = nullptr, *y_ = nullptr, *z_ = nullptr;
    size_t n_ = 0;
  };

  float springForce = 20;
  float damping = 5;
  float valueChange = 5;
  std::shared_ptr<eng::Mesh> deformingMesh;
  float uniformScale = 0.1f;
  bool m_isStart = false;
  std::vector<Topping> m_list_Toppings;
  std::vector<Topping_3D> m_list_Toppings_3D;

  MeshDeformer() = default;
  // A copy (instantiate) shares the designer values and topping lists, never the vertex arrays:
  // it makes its own at its own first run.
  MeshDeformer(const MeshDeformer& other);

  VertexArray originalVertices() const { return view(rest_); }
  VertexArray displacedVertices() const { return view(pos_); }
  VertexArray vertexVelocities();

  void AddDeformingForce(eng::Vec3 point, float force);
  void AddDeformingForce(eng::Vec3 point, float force, eng::Vec3 direction);
  void Func_Enable_Or_Disable(bool isEnable);
  void Func_Set_Sprite_Decoration(std::shared_ptr<eng::Sprite> sprite, bool isSphere);
  void Func_Random_Color(eng::Color color_1, eng::Color color_2, eng::Color color_3);
  void Func_Reset_Color(eng::Color color);
  void Func_Enable_Next_Sprite();
  void Func_Change_Normal(int number, eng::GameObject& trans);

  // The world position of vertex `number` as it is now (what toppings sit on).
  eng::Vec3 vertexWorldPosition(int number) const;

  // Which loops run: the fastest the processor has (the default), or the scalar ones.
  void setKernelPath(deform::Path path) { path_ = path; }
  deform::Path kernelPath() const { return path_; }
  // True while the slime is exactly at rest and the frame work is skipped.
  bool atRest() const { return atRest_; }

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  // Pointers into block_ (one allocation for all nine arrays).
  struct Soa {
    float *x = nullptr, *y = nullptr, *z = nullptr;
    deform::Soa span() const { return {x, y, z}; }
    deform::SoaConst cspan() const { return {x, y, z}; }
  };
  static constexpr int kMaxPending = 8;

  VertexArray view(const Soa& s) const;
  void FirstRun();
  void ResetToRest();
  void UpdateVertices(float dt);
  void WriteMesh();
  void RecalculateNormals(bool meshCurrent);
  bool useRings() const;
  void Update_Topping();
  void FlushPendingPushes();
  deform::PushParams pushParams() const;
  eng::Vec3 toLocal(eng::Vec3 world) const;

  deform::SoaBlock block_;
  Soa rest_, pos_, vel_;
  size_t n_ = 0;
  deform::FanTable fans_;
  std::array<deform::Push, kMaxPending> pending_{};
  int pendingCount_ = 0;
  int quietFrames_ = 0;  // frames since the last push
  bool atRest_ = true;
  bool meshDirty_ = false;  // the mesh does not show pos_ yet
  deform::Path path_ = deform::bestPath();
};

}  // namespace game
