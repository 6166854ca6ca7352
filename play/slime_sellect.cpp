/*
 * Keeps two slime objects in step: each change of look goes to the hidden one as well as the
 * visible one, so a change of shape only has to flip which of them is active. Func_Init comes
 * first, since it fills the manager handle and both object references that the other methods
 * resolve on each call. The current shape is stored in the manager's m_TypeSlime_Now, not here. A
 * reference that resolves to null is skipped, so one slime can be changed without the other.
 */
#include "play/slime_sellect.h"

#include "core/game_mng_base.h"
#include "platform/render/mesh_renderer.h"
#include "play/mesh_deformer.h"

namespace game {

namespace {

// Takes unchecked pointers: a null parent or a null child is passed over, which lets
// Func_Set_Decoration_3D call it without testing either slime first.
void setChildActive(eng::GameObject* parent, size_t index, bool active) {
  if (!parent) return;
  if (eng::GameObject* c = parent->child(index)) c->setActive(active);
}

}  // namespace

// Null when the object is gone or carries no MeshDeformer, so callers test the result before use.
MeshDeformer* SlimeSellect::deformerOf(const eng::Ref& slime) const {
  eng::GameObject* o = slime.get();
  return o ? o->getComponent<MeshDeformer>() : nullptr;
}

void SlimeSellect::Func_Init(GameMngBase& mng) {
  gameMng = eng::Handle<GameMngBase>(&mng);
  m_Slime_Plane = gameObject().findChild("Slime_Plane");
  m_Slime_Sphere = gameObject().findChild("Slime_Sphere");
  // One flag drives both objects, and the sphere gets its negation, so exactly one is shown. Any
  // stored value other than Plane shows the sphere.
  bool plane = mng.m_TypeSlime_Now == NowSlime::Plane;
  if (eng::GameObject* p = m_Slime_Plane.get()) p->setActive(plane);
  if (eng::GameObject* s = m_Slime_Sphere.get()) s->setActive(!plane);
}

// The new shape comes from the manager's stored value, not from the active flags. With Sphere
// stored, toPlane is true: the plane goes on, the sphere off, and Plane is stored. Without a
// manager nothing is flipped, so the picture and the stored value can't drift apart.
void SlimeSellect::Func_Change_Type_Slime() {
  GameMngBase* mng = gameMng.get();
  if (!mng) return;
  bool toPlane = mng->m_TypeSlime_Now != NowSlime::Plane;
  if (eng::GameObject* p = m_Slime_Plane.get()) p->setActive(toPlane);
  if (eng::GameObject* s = m_Slime_Sphere.get()) s->setActive(!toPlane);
  mng->m_TypeSlime_Now = toPlane ? NowSlime::Plane : NowSlime::Sphere;
}

// Touches only the transforms; which slime is shown and how it looks stay as they are.
void SlimeSellect::Func_Reset_Slime() {
  if (eng::GameObject* p = m_Slime_Plane.get()) {
    p->transform().setLocalEulerAngles(kPlaneRotation);
    p->transform().localPosition = kPlanePosition;
  }
  if (eng::GameObject* s = m_Slime_Sphere.get()) {
    s->transform().setLocalEulerAngles({0, 0, 0});
    s->transform().localPosition = {0, 0, 0};
  }
}

void SlimeSellect::Func_Change_Materials(std::shared_ptr<eng::Material> maChange, eng::Ref obj3D) {
  gameObject().setActive(true);
  // Both renderers share the one material object, so a later edit of that material shows on both
  // slimes.
  for (const eng::Ref* slime : {&m_Slime_Plane, &m_Slime_Sphere})
    if (eng::GameObject* o = slime->get())
      if (auto* r = o->getComponent<eng::MeshRenderer>()) r->sharedMaterial = maChange;
  Func_Set_Decoration_3D(obj3D);
}

void SlimeSellect::Func_Set_Decoration_3D(eng::Ref obj3D) {
  const eng::GameObject* piece = obj3D.get();
  eng::GameObject* plane = m_Slime_Plane.get();
  eng::GameObject* sphere = m_Slime_Sphere.get();
  // The two children get opposite flags, so 2D and 3D decoration never show together. With no
  // piece the method ends after this switch, and the 3D pieces keep their old meshes while hidden.
  setChildActive(plane, 0, !piece);
  setChildActive(sphere, 0, !piece);
  setChildActive(plane, 1, piece != nullptr);
  setChildActive(sphere, 1, piece != nullptr);
  if (!piece) return;

  auto* filter = piece->getComponent<eng::MeshFilter>();
  auto* renderer = piece->getComponent<eng::MeshRenderer>();
  // A piece without a filter or renderer gives null here, and that null is still assigned below,
  // so nothing of an earlier decoration stays on the pieces.
  std::shared_ptr<eng::Mesh> mesh = filter ? filter->sharedMesh : nullptr;
  std::shared_ptr<eng::Material> material = renderer ? renderer->sharedMaterial : nullptr;
  eng::Random& random = world().random();
  // Plane pieces first, then the sphere's, each in child order and each turned on its own.
  for (eng::GameObject* slime : {plane, sphere}) {
    eng::GameObject* holder = slime ? slime->child(1) : nullptr;
    if (!holder) continue;
    for (size_t i = 0; i < holder->childCount(); ++i) {
      eng::GameObject* p = holder->child(i);
      if (!p) continue;
      // Three draws per piece from the world's random source; a change in their number or order
      // shifts the angles of all later pieces.
      float x = float(random.range(-180, 180));
      float y = float(random.range(-180, 180));
      float z = float(random.range(-180, 180));
      p->transform().setEulerAngles({x, y, z});
      if (auto* f = p->getComponent<eng::MeshFilter>()) f->sharedMesh = mesh;
      if (auto* r = p->getComponent<eng::MeshRenderer>()) r->sharedMaterial = material;
    }
  }
}

void SlimeSellect::Func_Change_Decoration(std::shared_ptr<eng::Sprite> sprite,
                                          const Color_Decoration_List* color_Decoration_List) {
  MeshDeformer* plane = deformerOf(m_Slime_Plane);
  MeshDeformer* sphere = deformerOf(m_Slime_Sphere);
  // The flag tells the deformer which shape it serves: false for the plane, true for the sphere.
  if (plane) plane->Func_Set_Sprite_Decoration(sprite, false);
  if (sphere) sphere->Func_Set_Sprite_Decoration(sprite, true);
  for (MeshDeformer* d : {plane, sphere}) {
    if (!d) continue;
    // The null case sets white instead of leaving the colours alone, so the tint of an earlier
    // decoration does not carry over to the new picture.
    if (color_Decoration_List)
      d->Func_Random_Color(color_Decoration_List->m_color_1, color_Decoration_List->m_color_2,
                           color_Decoration_List->m_color_3);
    else
      d->Func_Reset_Color(eng::Color::white());
  }
}

void SlimeSellect::Func_Enable_Or_Disable_Topping(bool isEnable) {
  for (const eng::Ref* slime : {&m_Slime_Plane, &m_Slime_Sphere})
    if (MeshDeformer* d = deformerOf(*slime)) d->Func_Enable_Or_Disable(isEnable);
}

// Only the holder is switched on. Its children were switched off one by one in onDisable, so it
// comes back empty.
void SlimeSellect::onEnable() {
  if (eng::GameObject* holder = _CoinGem.get()) holder->setActive(true);
}

void SlimeSellect::onDisable() {
  eng::GameObject* holder = _CoinGem.get();
  if (!holder) return;
  holder->setActive(false);
  // Hiding the holder alone would keep each child's own active flag, and the old toppings would
  // reappear at the next onEnable.
  for (size_t i = 0; i < holder->childCount(); ++i)
    if (eng::GameObject* c = holder->child(i)) c->setActive(false);
}

}  // namespace game
