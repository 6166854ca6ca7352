/*
 * Runs one fixed step over flat scratch lists: physicsStep gathers bodies and collider shapes,
 * velocities are integrated, each body is moved, and the pairs found on the way are compared with
 * the last step's to produce events. Each shape caches its world bounds, so code that moves a body
 * must call refreshBounds before the next overlap test reads them. The raw pointers in those lists
 * serve only within the step, before listeners run; pairs outlive it and therefore hold handles.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/contacts.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/scene.h"

namespace eng {

using physics::Aabb;
using physics::Contact;

namespace {

// The generation fills the high half, so two components that had the same index at different times
// get different keys. Generation 2, index 5 gives 0x0000000200000005.
uint64_t keyOf(ComponentId id) {
  return (uint64_t(id.generation) << 32) | id.index;
}

// Used on velocities and on push-out offsets alike, so a contact cannot shift a body along a
// frozen axis either.
Vec3 maskLinear(Vec3 v, uint32_t c) {
  if (c & Rigidbody::kFreezePositionX) v.x = 0;
  if (c & Rigidbody::kFreezePositionY) v.y = 0;
  if (c & Rigidbody::kFreezePositionZ) v.z = 0;
  return v;
}

Vec3 maskAngular(Vec3 w, uint32_t c) {
  if (c & Rigidbody::kFreezeRotationX) w.x = 0;
  if (c & Rigidbody::kFreezeRotationY) w.y = 0;
  if (c & Rigidbody::kFreezeRotationZ) w.z = 0;
  return w;
}

bool isSolidSphere(const Collider& c) {
  return !c.isTrigger && c.shape() == ColliderShape::Sphere;
}

Aabb sphereBox(Vec3 c, float r) {
  return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

// Calls fn(listener) for every active, enabled CollisionListener on the collider's object and
// on its body's object. Targets are collected first and looked up again before each call, as
// an earlier call may have destroyed or switched off the next one.
template <class Fn>
void notify(const Handle<Collider>& self, Fn&& fn) {
  Collider* c = self.get();
  if (!c) return;
  std::vector<Handle<Component>> targets;
  auto collect = [&](const GameObject& o) {
    for (auto& comp : o.components())
      if (dynamic_cast<CollisionListener*>(comp.get())) targets.emplace_back(comp.get());
  };
  collect(c->gameObject());
  // When the body sits on the collider's own object, collecting again would call each listener
  // there twice.
  if (Rigidbody* rb = c->attachedRigidbody(); rb && &rb->gameObject() != &c->gameObject())
    collect(rb->gameObject());
  for (const Handle<Component>& t : targets) {
    Component* comp = t.get();
    if (!comp || !comp->isActiveAndEnabled()) continue;
    // The cast cannot give null here: collect() kept only components that passed the same cast.
    fn(*dynamic_cast<CollisionListener*>(comp));
  }
}

Collision collisionFor(const Handle<Collider>& receiver, const Handle<Collider>& other, Vec3 point,
                       Vec3 normal, Vec3 relVel) {
  Collision col;
  col.collider = other;
  col.thisCollider = receiver;
  // If the other collider is gone, the object and body references stay empty.
  if (Collider* o = other.get()) {
    col.gameObject = o->objectRef();
    col.rigidbody = Handle<Rigidbody>(o->attachedRigidbody());
  }
  col.point = point;
  col.normal = normal;
  col.relativeVelocity = relVel;
  return col;
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // Bit b of row a says whether layers a and b interact; with all bits set, every pair does until
  // told otherwise.
  layerCollision_.fill(0xffffffffu);
}

// Both rows are written so layersCollide gives the same answer in either order: ignoring 3 and 5
// clears bit 5 of row 3 and bit 3 of row 5. Layers out of range change nothing.
void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  if (ignore) {
    layerCollision_[size_t(a)] &= ~(1u << b);
    layerCollision_[size_t(b)] &= ~(1u << a);
  } else {
    layerCollision_[size_t(a)] |= 1u << b;
    layerCollision_[size_t(b)] |= 1u << a;
  }
}

bool PhysicsSystem::layersCollide(int a, int b) const {
  // A layer out of range has no row to consult and counts as colliding with everything.
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
  return (layerCollision_[size_t(a)] >> b) & 1u;
}

// Comparing the smaller and larger key makes (a, b) and (b, a) the same pair, so two bodies that
// find each other are recorded once.
bool PhysicsSystem::hasPair(const std::vector<Pair>& list, const Collider& a, const Collider& b) {
  uint64_t ka = keyOf(a.id()), kb = keyOf(b.id());
  uint64_t lo = std::min(ka, kb), hi = std::max(ka, kb);
  return std::any_of(list.begin(), list.end(), [&](const Pair& p) { return p.keyLo == lo && p.keyHi == hi; });
}

void PhysicsSystem::addPair(std::vector<Pair>& list, const Collider& a, const Collider& b, Vec3 point,
                            Vec3 normal, Vec3 relVel) {
  uint64_t ka = keyOf(a.id()), kb = keyOf(b.id());
  // The keys are sorted but the handles keep the caller's order, because the stored normal points
  // toward a.
  list.push_back({Handle<Collider>(const_cast<Collider*>(&a)), Handle<Collider>(const_cast<Collider*>(&b)),
                  std::min(ka, kb), std::max(ka, kb), point, normal, relVel});
}

void PhysicsSystem::refreshBounds(const Rigidbody& rb) {
  for (Shape& s : shapes_)
    if (s.body == &rb) s.bounds = s.collider->worldBounds();
}

void PhysicsSystem::integrateVelocity(Rigidbody& rb, float dt) const {
  // The accumulators are emptied before the kinematic test, so forces put on a kinematic body are
  // dropped instead of piling up until it turns dynamic.
  Vec3 force = std::exchange(rb.force_, Vec3{});
  Vec3 torque = std::exchange(rb.torque_, Vec3{});
  if (rb.isKinematic) return;
  float inv = 1.0f / rb.effectiveMass();
  Vec3 accel = force * inv;
  if (rb.useGravity) accel += gravity;
  rb.velocity += accel * dt;
  // Dividing, rather than subtracting a share, keeps strong drag from reversing the motion: drag 2
  // with dt 0.02 scales velocity by 1/1.04, and a huge drag only brings it near zero.
  rb.velocity = rb.velocity / (1.0f + std::max(0.0f, rb.drag) * dt);
  rb.angularVelocity += torque * (inv * dt);
  rb.angularVelocity = rb.angularVelocity / (1.0f + std::max(0.0f, rb.angularDrag) * dt);
  // Masking comes last so that gravity, forces and leftover velocity on a frozen axis are all
  // removed.
  rb.velocity = maskLinear(rb.velocity, rb.constraints);
  rb.angularVelocity = maskAngular(rb.angularVelocity, rb.constraints);
}

void PhysicsSystem::resolveBall(Rigidbody& rb, Shape& ball) {
  auto& sphere = static_cast<SphereCollider&>(*ball.collider);
  int layer = sphere.gameObject().layer;
  // Two passes: a push out of one collider can push into its neighbour (a ball in a corner).
  for (int pass = 0; pass < 2; ++pass) {
    bool touched = false;
    for (Shape& o : shapes_) {
      if (o.body == &rb || o.collider->isTrigger || !layersCollide(layer, o.collider->gameObject().layer))
        continue;
      // Read anew for each collider, since a contact earlier in this loop may have moved the body.
      Vec3 c = sphere.worldCenter();
      float r = sphere.worldRadius();
      if (!sphereBox(c, r).overlaps(o.bounds)) continue;
      Contact ct;
      if (!physics::sphereContact(*o.collider, c, r, rb.velocity, &ct)) continue;
      touched = true;
      // Only a dynamic body touched through a solid sphere is pushed back. Anything else acts as
      // immovable: ib is 0 and share is 1, so this ball takes the whole correction.
      Rigidbody* other = o.body && !o.body->isKinematic && isSolidSphere(*o.collider) ? o.body : nullptr;
      Vec3 relVel = rb.velocity - (other ? other->velocity : Vec3{});
      float e = std::clamp((sphere.bounciness + o.collider->bounciness) * 0.5f, 0.0f, 1.0f);
      float mu = std::max(0.0f, (sphere.friction + o.collider->friction) * 0.5f);
      float ia = 1.0f / rb.effectiveMass(), ib = other ? 1.0f / other->effectiveMass() : 0.0f;
      // The lighter body moves further: masses 1 and 3 give ia = 1, ib = 1/3 and a share of 0.75.
      float share = ia / (ia + ib);
      rb.setPosition(rb.position() + maskLinear(ct.normal * (ct.depth * share), rb.constraints));
      if (other)
        other->setPosition(other->position() -
                           maskLinear(ct.normal * (ct.depth * (1 - share)), other->constraints));
      float vn = dot(relVel, ct.normal);
      // Bodies already separating are still pushed apart above but get no impulse, which would
      // otherwise add speed.
      if (vn < 0) {
        if (-vn < bounceThreshold) e = 0;
        // With two masses of 1, vn = -2 and e = 0.5, j is 1.5; each body changes by 1.5 along the
        // normal, so the approach at 2 becomes a separation at 1.
        float j = -(1 + e) * vn / (ia + ib);  // normal impulse
        Vec3 vt = relVel - ct.normal * vn;
        float vtLen = vt.length();
        // Coulomb friction: the tangential impulse is at most mu times the normal one and
        // never more than stops the sliding.
        float jt = vtLen > 1e-9f ? std::min(vtLen / (ia + ib), mu * j) : 0.0f;
        Vec3 impulse = ct.normal * j - (vtLen > 1e-9f ? vt / vtLen * jt : Vec3{});
        rb.velocity = maskLinear(rb.velocity + impulse * ia, rb.constraints);
        if (other) other->velocity = maskLinear(other->velocity - impulse * ib, other->constraints);
      }
      refreshBounds(rb);
      if (other) refreshBounds(*other);
      // A pair can touch again in later passes or sub-steps; keeping the first record preserves
      // the relative velocity from before the first bounce.
      if (!hasPair(contacts_, sphere, *o.collider))
        addPair(contacts_, sphere, *o.collider, ct.point, ct.normal, relVel);
    }
    if (!touched) break;
  }
}

// Called after every sub-step, so a trigger crossed and left within one step is still recorded.
// The tests run from cheap to costly, with the exact shape overlap last.
void PhysicsSystem::findTriggers(const Rigidbody& rb) {
  for (Shape& s : shapes_) {
    if (s.body != &rb) continue;
    int layer = s.collider->gameObject().layer;
    for (Shape& o : shapes_) {
      if (o.body == &rb || (!s.collider->isTrigger && !o.collider->isTrigger)) continue;
      if (!layersCollide(layer, o.collider->gameObject().layer) || !s.bounds.overlaps(o.bounds)) continue;
      if (hasPair(triggers_, *s.collider, *o.collider)) continue;
      if (physics::overlaps(*s.collider, *o.collider)) addPair(triggers_, *s.collider, *o.collider);
    }
  }
}

void PhysicsSystem::moveBody(Rigidbody& rb, float dt) {
  if (rb.isKinematic) {
    findTriggers(rb);
    return;
  }
  // The smallest solid sphere on the body sets the sub-step length; 0 means there is none, and the
  // body then moves in one go without being pushed out of anything.
  float minRadius = 0;
  for (const Shape& s : shapes_)
    if (s.body == &rb && isSolidSphere(*s.collider)) {
      float r = static_cast<const SphereCollider&>(*s.collider).worldRadius();
      minRadius = minRadius > 0 ? std::min(minRadius, r) : r;
    }
  int steps = 1;
  if (minRadius > 0) {
    float travel = rb.velocity.length() * dt;
    // Travel 0.18 with radius 0.1 gives 0.18 / 0.05 = 3.6, so 4 sub-steps. At least one runs, so a
    // resting ball is still resolved; maxSubsteps caps the cost, and beyond it the sub-steps grow
    // longer.
    steps = std::clamp(int(std::ceil(travel / (0.5f * minRadius))), 1, std::max(1, maxSubsteps));
  }
  float h = dt / float(steps);
  for (int i = 0; i < steps; ++i) {
    // Velocity is read in each sub-step, so after a bounce the rest of the step follows the new
    // direction.
    rb.setPosition(rb.position() + rb.velocity * h);
    refreshBounds(rb);
    if (minRadius > 0)
      for (size_t k = 0; k < shapes_.size(); ++k)
        if (shapes_[k].body == &rb && isSolidSphere(*shapes_[k].collider)) resolveBall(rb, shapes_[k]);
    findTriggers(rb);
  }
  float speed = rb.angularVelocity.length();
  // Also guards the division that makes the axis unit length.
  if (speed > 0) {
    // Angular velocity is in radians per second while the turn is built from degrees: pi for 0.02
    // s is 3.6 degrees.
    float degrees = speed * dt * 180.0f / std::numbers::pi_v<float>;
    Quat turn = Quat::axisAngle(rb.angularVelocity / speed, degrees);
    rb.transform().setRotation((turn * rb.transform().rotation()).normalized());
    refreshBounds(rb);
  }
}

void PhysicsSystem::physicsStep(World& world, double dtSeconds) {
  float dt = float(dtSeconds);
  physics::PhysicsScene& scene = physics::PhysicsScene::of(world);
  shapes_.clear();
  bodies_.clear();
  triggers_.clear();
  contacts_.clear();
  scene.forEachBody(world, [&](Rigidbody& rb) { bodies_.push_back(&rb); });
  // Without bodies nothing moves and no pair can form (the slime scene): skip the collider
  // pass, which would bring every mesh tree up to date for nothing.
  if (bodies_.empty()) {
    // Pairs left from the last step still need their exit events; after that both lists are empty
    // and later steps return at once.
    if (!lastTriggers_.empty() || !lastContacts_.empty()) deliver(world);
    return;
  }
  scene.forEachCollider(world, [&](Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    // Colliders under a switched-off body take part as static ones.
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    shapes_.push_back({&c, rb, c.worldBounds()});
  });

  if (dt > 0) {
    // All velocities advance before any body moves, so when two balls meet, both already carry
    // this step's gravity and forces.
    for (Rigidbody* rb : bodies_) integrateVelocity(*rb, dt);
  }
  // With dt zero the bodies stay put unless pushed out of an overlap, but pairs are still found;
  // accumulated forces wait for a step with time in it.
  for (Rigidbody* rb : bodies_) moveBody(*rb, std::max(0.0f, dt));
  deliver(world);
}

void PhysicsSystem::deliver(World&) {
  auto missingFrom = [](const std::vector<Pair>& list, const Pair& p) {
    return std::none_of(list.begin(), list.end(),
                        [&](const Pair& q) { return q.keyLo == p.keyLo && q.keyHi == p.keyHi; });
  };
  std::vector<Pair> triggerExits, triggerEnters, contactExits, contactEnters;
  for (const Pair& p : lastTriggers_)
    if (missingFrom(triggers_, p)) triggerExits.push_back(p);
  for (const Pair& p : lastContacts_)
    if (missingFrom(contacts_, p)) contactExits.push_back(p);
  for (const Pair& p : triggers_)
    if (missingFrom(lastTriggers_, p)) triggerEnters.push_back(p);
  for (const Pair& p : contacts_)
    if (missingFrom(lastContacts_, p)) contactEnters.push_back(p);
  // Saved before the first listener runs, so the next step compares against what this one found,
  // whatever the callbacks do.
  lastTriggers_ = triggers_;
  lastContacts_ = contacts_;

  // A pair whose collider is destroyed (or queued for it) ends silently: there is nothing
  // lasting to hand the listener.
  auto ended = [](const Pair& p) {
    return !p.a.get() || !p.b.get() || physics::PhysicsScene::goingAway(p.a->gameObject()) ||
           physics::PhysicsScene::goingAway(p.b->gameObject());
  };
  auto triggerEvent = [&](const Pair& p, bool enter) {
    if (ended(p)) return;
    auto call = [enter](const Handle<Collider>& self, const Handle<Collider>& other) {
      notify(self, [&](CollisionListener& l) {
        // Looked up for every listener, because the one before may have destroyed the other
        // collider.
        if (Collider* o = other.get()) enter ? l.onTriggerEnter(*o) : l.onTriggerExit(*o);
      });
    };
    call(p.a, p.b);
    call(p.b, p.a);
  };
  auto contactEvent = [&](const Pair& p, bool enter) {
    if (ended(p)) return;
    auto call = [enter](const Handle<Collider>& self, const Handle<Collider>& other, Vec3 point, Vec3 n,
                        Vec3 v) {
      notify(self, [&](CollisionListener& l) {
        if (!other.get()) return;
        // Built anew for each listener, which receives it by non-const reference, so changes made
        // by one do not reach the next.
        Collision col = collisionFor(self, other, point, n, v);
        enter ? l.onCollisionEnter(col) : l.onCollisionExit(col);
      });
    };
    call(p.a, p.b, p.point, p.normal, p.relativeVelocity);
    // The second receiver sees the contact mirrored: if a gets normal (0, 1, 0), b gets (0, -1,
    // 0), each pointing toward its receiver.
    call(p.b, p.a, p.point, -p.normal, -p.relativeVelocity);
  };
  for (const Pair& p : triggerExits) triggerEvent(p, false);
  for (const Pair& p : contactExits) contactEvent(p, false);
  for (const Pair& p : triggerEnters) triggerEvent(p, true);
  for (const Pair& p : contactEnters) contactEvent(p, true);
}

}  // namespace eng
