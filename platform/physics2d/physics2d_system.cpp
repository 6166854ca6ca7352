/*
 * Mirrors the scene's live Body2D and Collider2D components into a Box2D world, steps it and
 * writes the result back. sync runs first in physicsStep and in both queries, so Box2D sees the
 * current fields and transforms; Impl keeps the records that link component keys to native bodies
 * and fixtures between calls. During the step the contact listener only queues events, and
 * physicsStep delivers them after the write-back, when listeners may change the scene. Registry
 * lists the enabled components, and the free functions in physics2d forward to the world's system
 * or fall back when there is none.
 */
#include "platform/physics2d/physics2d_system.h"

// Sections: helpers and the shape signature; the Box2D world and its listener (Impl); sync
// (scene -> Box2D); step and write-back; event delivery; queries; registry and free functions.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Puts the generation in the high half: generation 2, index 5 gives 0x200000005. The same index
// with another generation is another key, so an old record is not mistaken for a newer component.
// idOf undoes the packing.
uint64_t keyOf(ComponentId id) {
  return (uint64_t(id.generation) << 32) | id.index;
}
ComponentId idOf(uint64_t key) {
  return ComponentId{uint32_t(key & 0xffffffffu), uint32_t(key >> 32)};
}

bool goingAway(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->isPendingDestroy()) return true;
  return false;
}

bool live(const Component* c) {
  return c && c->isActiveAndEnabled() && !goingAway(c->gameObject());
}

b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// Where a body sits: world x/y of its object and its angle about the view axis.
struct Frame {
  Vec2 pos{};
  float angle = 0;  // radians
};

Frame frameOf(const GameObject& o) {
  Vec3 p = o.transform().position();
  return {{p.x, p.y}, o.transform().eulerAngles().z * kDegToRad};
}

// Undoes the move first and the turn second. For a frame at (2, 0) turned by 90 degrees, the world
// point (2, 1) gives d = (0, 1), and turning that by -90 degrees gives (1, 0).
Vec2 toLocal(const Frame& f, Vec2 w) {
  float c = std::cos(-f.angle), s = std::sin(-f.angle);
  Vec2 d = w - f.pos;
  return {c * d.x - s * d.y, s * d.x + c * d.y};
}

// A collider's shape as Box2D will see it, in its body's frame. Two equal signatures build the
// same fixtures, so a step only rebuilds what really changed (a mirrored box is the same box).
struct Signature {
  ColliderShape2D shape = ColliderShape2D::Box;
  std::vector<Vec2> points;  // outline in body space (polygons sorted); circle: centre
  float radius = 0;
  bool trigger = false;
  float friction = 0, bounciness = 0;
  uint64_t owner = 0;

  // Copied settings are compared exactly, but lengths and coordinates get a tolerance. They are
  // recomputed from world space on each sync, and rounding would otherwise pass for a change and
  // end contacts for nothing.
  bool sameAs(const Signature& o) const {
    if (shape != o.shape || trigger != o.trigger || friction != o.friction || bounciness != o.bounciness ||
        owner != o.owner || points.size() != o.points.size() || std::fabs(radius - o.radius) > 1e-5f)
      return false;
    for (size_t i = 0; i < points.size(); ++i)
      if (std::fabs(points[i].x - o.points[i].x) > 1e-5f || std::fabs(points[i].y - o.points[i].y) > 1e-5f)
        return false;
    return true;
  }
};

// Goes through world space because the collider may sit on a child of the body's object:
// worldPoints applies the child's transform and scale, and toLocal brings the points into the
// body's frame, which has no scale.
Signature signatureOf(const Collider2D& c, uint64_t owner, const Frame& f) {
  Signature s;
  s.shape = c.shape;
  s.trigger = c.isTrigger;
  s.friction = c.friction;
  s.bounciness = c.bounciness;
  s.owner = owner;
  std::vector<Vec2> world = c.worldPoints();
  if (c.shape == ColliderShape2D::Circle) {
    s.points.push_back(toLocal(f, world[0]));
    s.radius = world[1].x - world[0].x;
    return s;
  }
  for (Vec2 w : world) s.points.push_back(toLocal(f, w));
  // Sorting drops the outline order, which lets a mirrored box compare equal; hullOf restores a
  // winding later. An edge keeps its order, as the order is the line.
  if (c.shape != ColliderShape2D::Edge)
    std::sort(s.points.begin(), s.points.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return s;
}

// Points closer than Box2D's welding distance are merged (Box2D rejects them).
std::vector<b2Vec2> welded(const std::vector<Vec2>& pts, bool closed) {
  std::vector<b2Vec2> out;
  const float minSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop) * 4;
  for (Vec2 p : pts) {
    b2Vec2 v = toB2(p);
    if (!out.empty() && b2DistanceSquared(out.back(), v) < minSq) continue;
    out.push_back(v);
  }
  if (closed && out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < minSq) out.pop_back();
  return out;
}

// Counter-clockwise convex hull (monotone chain); the polygon outline Box2D accepts.
std::vector<b2Vec2> hullOf(std::vector<b2Vec2> p) {
  std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  if (p.size() < 3) return p;
  auto cr = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<b2Vec2> h(2 * p.size());
  size_t k = 0;
  // Lower chain, left to right. A point that makes no left turn is dropped, and so is one on a
  // straight line (cross product 0).
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cr(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper chain, right to left; t stops the pops from eating into the lower chain. The unit
  // square, sorted as (0,0), (0,1), (1,0), (1,1), ends as (0,0), (1,0), (1,1), (0,1) and (0,0)
  // again, and the resize removes that repeat.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cr(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// Shoelace sum, positive for a counter-clockwise outline; a collapsed outline comes out near zero
// and fails the limits in buildFixtures.
float areaOf(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
struct Physics2DSystem::Impl : b2ContactListener {
  struct BodyRec {
    b2Body* body = nullptr;
    bool implicit = false;  // a static body made for a collider with no Body2D
    // The pose at the last exchange with the transform. sync compares against it to tell a move
    // made by code from one written by the step.
    Vec2 lastPos{};
    float lastAngle = 0;  // degrees, as last seen on the transform
    float appliedMass = -1;
    // Set when fixtures, type or fixed rotation change: Box2D then recomputes the mass from the
    // shapes, and the mass of the Body2D must be applied again.
    bool massDirty = true;
    bool seen = false;
  };
  struct FixtureRec {
    // Box2D owns these, and they die with their body, so a record must be cleared before its body
    // is destroyed.
    std::vector<b2Fixture*> fixtures;
    uint64_t owner = 0;
    Signature sig;
  };
  struct Event {
    bool enter = true;
    bool trigger = false;
    uint64_t a = 0, b = 0;
    b2Vec2 normal{0, 0};  // from a toward b
    std::vector<ContactPoint2D> points;
    b2Vec2 relVel{0, 0};  // a's velocity minus b's at the first point
  };

  b2World b2world{b2Vec2(0, -9.81f)};
  std::map<uint64_t, BodyRec> bodies;                    // by Body2D key, or collider key when implicit
  std::map<uint64_t, FixtureRec> fixtures;               // by collider key
  std::map<std::pair<uint64_t, uint64_t>, int> pairs;    // touching fixture count per collider pair
  std::set<std::pair<uint64_t, uint64_t>> triggerPairs;  // pairs with a trigger, touching
  std::vector<Event> events;

  Impl() {
    b2world.SetContactListener(this);
    b2world.SetAllowSleeping(false);  // moved static colliders must wake nothing by hand
  }
  // Runs before the members are destroyed, so the world holds no pointer to a half-destroyed
  // listener while it is torn down.
  ~Impl() override { b2world.SetContactListener(nullptr); }

  static std::pair<uint64_t, uint64_t> pairKey(uint64_t a, uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
  }

  // Box2D calls these inside Step (and inside fixture and body removal): queue only.
  void BeginContact(b2Contact* c) override { queue(c, true); }
  void EndContact(b2Contact* c) override { queue(c, false); }

  // Turns contacts between fixtures into events between colliders. A collider can have several
  // fixtures, and a chain makes one contact per segment, so pairs counts touching contacts, and
  // only the first begin and the last end become events. A circle crossing two pieces of one
  // polygon counts 1, 2, 1, 0 and gives one enter and one exit.
  void queue(b2Contact* c, bool begin) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    uint64_t a = fa->GetUserData().pointer, b = fb->GetUserData().pointer;
    if (a == b) return;
    auto key = pairKey(a, b);
    int& n = pairs[key];
    n += begin ? 1 : -1;
    if (begin ? n != 1 : n != 0) {
      if (n <= 0) pairs.erase(key);
      return;
    }
    if (!begin) pairs.erase(key);
    Event e;
    e.enter = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    if (e.trigger) {
      if (begin)
        triggerPairs.insert(key);
      else
        triggerPairs.erase(key);
    } else if (begin) {
      // Read now, because the contact may be gone by the time of delivery. An exit of a solid pair
      // skips this and carries no points, a zero normal and zero relative velocity.
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.normal = wm.normal;
      int count = c->GetManifold()->pointCount;
      for (int i = 0; i < count; ++i) e.points.push_back({fromB2(wm.points[i]), {}, wm.separations[i]});
      b2Vec2 at = count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
      e.relVel = fa->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                 fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    }
    events.push_back(std::move(e));
  }

  // DestroyFixture ends the fixture's touching contacts and so calls EndContact. Exit events can
  // therefore be queued outside a step, and they wait for the next physicsStep.
  void destroyFixtures(FixtureRec& f) {
    auto it = bodies.find(f.owner);
    if (it != bodies.end() && it->second.body) {
      for (b2Fixture* fx : f.fixtures) it->second.body->DestroyFixture(fx);
      it->second.massDirty = true;
    }
    f.fixtures.clear();
  }

  // Takes the geometry from f.sig, which must be filled beforehand. A shape that is too small gets
  // no fixtures, yet its record stays, so sync does not try again until the signature changes.
  void buildFixtures(FixtureRec& f, const Collider2D& c, b2Body* body, uint64_t key) const {
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = 1;
    def.isSensor = c.isTrigger;
    def.userData.pointer = uintptr_t(key);
    auto add = [&](const b2Shape& shape) {
      def.shape = &shape;
      f.fixtures.push_back(body->CreateFixture(&def));
    };
    const Signature& s = f.sig;
    switch (s.shape) {
      case ColliderShape2D::Circle: {
        if (s.radius <= b2_linearSlop) return;
        b2CircleShape circle;
        circle.m_p = toB2(s.points[0]);
        circle.m_radius = s.radius;
        add(circle);
        return;
      }
      case ColliderShape2D::Box:
      case ColliderShape2D::Polygon: {
        // The signature's points are sorted, not in outline order, so the outline is rebuilt as a
        // hull. Corners inside the hull vanish, which fills any dent.
        std::vector<Vec2> outline;
        for (b2Vec2 p : hullOf([&] {
               std::vector<b2Vec2> raw;
               for (Vec2 q : s.points) raw.push_back(toB2(q));
               return raw;
             }()))
          outline.push_back(fromB2(p));
        std::vector<b2Vec2> hull = welded(outline, true);
        if (hull.size() < 3 || areaOf(hull) < 1e-5f) return;
        // A fan of pieces of at most eight corners each; every piece of a convex outline is convex.
        for (size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
          // Corner 0 is in each piece, and neighbouring pieces share one more corner. With ten
          // corners the first piece takes 0 to 7; start then moves on by 6, and the second takes
          // 0, 7, 8 and 9.
          std::vector<b2Vec2> piece{hull[0]};
          for (size_t i = start; i < hull.size() && piece.size() < size_t(b2_maxPolygonVertices); ++i)
            piece.push_back(hull[i]);
          if (piece.size() < 3 || areaOf(piece) < 1e-6f) continue;
          b2PolygonShape poly;
          poly.Set(piece.data(), int32(piece.size()));
          add(poly);
        }
        return;
      }
      case ColliderShape2D::Edge: {
        std::vector<b2Vec2> pts = welded(s.points, false);
        if (pts.size() < 2) return;
        if (pts.size() == 2) {
          b2EdgeShape edge;
          edge.SetTwoSided(pts[0], pts[1]);
          add(edge);
          return;
        }
        b2ChainShape chain;
        chain.CreateChain(pts.data(), int32(pts.size()), pts.front(), pts.back());
        add(chain);
        return;
      }
    }
  }

  // ResetMassData first restores what the shapes give at density 1, so repeated calls do not scale
  // on top of each other. The inertia then grows by the same factor as the mass: a 2 by 1 box has
  // mass 2, so a wanted mass of 3 gives k = 1.5. The centre of mass stays where the shapes put it.
  static void applyMass(b2Body* body, float mass) {
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float m = std::max(mass, 1e-6f);
    if (md.mass > 0) {
      float k = m / md.mass;
      md.I *= k;
    } else {
      md.center = b2Vec2(0, 0);
      md.I = m * 0.1f;
    }
    md.mass = m;
    body->SetMassData(&md);
  }
};

// ---------------------------------------------------------------------------------------------
Physics2DSystem::Physics2DSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
Physics2DSystem::~Physics2DSystem() = default;

int Physics2DSystem::nativeBodyCount() const {
  return impl_->b2world.GetBodyCount();
}

int Physics2DSystem::nativeFixtureCount() const {
  int n = 0;
  for (const b2Body* b = impl_->b2world.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

// Works in a fixed order: create bodies, remove stale fixtures and then stale bodies, take over
// fields and moved transforms, build missing fixtures, and apply masses. When nothing has changed
// it creates and destroys nothing, so queries can call it between steps.
void Physics2DSystem::sync(World& world) {
  Impl& m = *impl_;
  auto& reg = physics2d::Registry::of(world);

  // Bodies and colliders that take part now, in registration order.
  std::vector<Body2D*> liveBodies;
  for (ComponentId id : reg.bodies)
    if (auto* b = static_cast<Body2D*>(world.component(id)); live(b)) liveBodies.push_back(b);
  struct LiveCollider {
    Collider2D* c;
    uint64_t key, owner;
    Frame frame;
    bool implicit;
  };
  std::vector<LiveCollider> liveColliders;
  for (ComponentId id : reg.colliders) {
    auto* c = static_cast<Collider2D*>(world.component(id));
    if (!live(c)) continue;
    Body2D* b = c->attachedBody();
    // attachedBody checks only the enabled flag. A body that is inactive or about to be destroyed
    // cannot carry the collider, which then counts as static.
    if (b && !live(b)) b = nullptr;
    const GameObject& frameObject = b ? b->gameObject() : c->gameObject();
    liveColliders.push_back(
        {c, keyOf(id), b ? keyOf(b->id()) : keyOf(id), frameOf(frameObject), b == nullptr});
  }

  for (auto& [k, rec] : m.bodies) rec.seen = false;
  for (Body2D* b : liveBodies) {
    auto [it, made] = m.bodies.try_emplace(keyOf(b->id()));
    it->second.seen = true;
    if (made) {
      b2BodyDef def;
      Frame f = frameOf(b->gameObject());
      def.position = toB2(f.pos);
      def.angle = f.angle;
      def.type = b2_dynamicBody;
      it->second.body = m.b2world.CreateBody(&def);
      it->second.lastPos = f.pos;
      it->second.lastAngle = f.angle * kRadToDeg;
    }
  }
  for (const LiveCollider& lc : liveColliders) {
    if (!lc.implicit) continue;
    auto [it, made] = m.bodies.try_emplace(lc.key);
    it->second.seen = true;
    it->second.implicit = true;
    if (made) {
      b2BodyDef def;
      def.position = toB2(lc.frame.pos);
      def.angle = lc.frame.angle;
      def.type = b2_staticBody;
      it->second.body = m.b2world.CreateBody(&def);
      it->second.lastPos = lc.frame.pos;
      it->second.lastAngle = lc.frame.angle * kRadToDeg;
    }
  }

  // Colliders that left or changed lose their fixtures first, then bodies that left go.
  std::map<uint64_t, Signature> wanted;
  // A body moving together with its colliders leaves their signatures as they were; a collider
  // shifted relative to its body gets a new one.
  for (const LiveCollider& lc : liveColliders) wanted[lc.key] = signatureOf(*lc.c, lc.owner, lc.frame);
  // Must come before the body sweep, as DestroyBody also frees the fixtures and would leave
  // dangling pointers in these records. A collider whose body left now has another owner, so its
  // signature differs and it is caught here.
  for (auto it = m.fixtures.begin(); it != m.fixtures.end();) {
    auto w = wanted.find(it->first);
    if (w == wanted.end() || !w->second.sameAs(it->second.sig)) {
      m.destroyFixtures(it->second);
      it = m.fixtures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m.bodies.begin(); it != m.bodies.end();) {
    if (!it->second.seen) {
      m.b2world.DestroyBody(it->second.body);
      it = m.bodies.erase(it);
    } else {
      ++it;
    }
  }

  // Bodies take their fields, and any transform moved by code.
  for (Body2D* b : liveBodies) {
    Impl::BodyRec& rec = m.bodies[keyOf(b->id())];
    b2Body* body = rec.body;
    b2BodyType type = b->bodyType == BodyType2D::Dynamic     ? b2_dynamicBody
                      : b->bodyType == BodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    if (body->GetType() != type) {
      body->SetType(type);
      rec.massDirty = true;
    }
    Frame f = frameOf(b->gameObject());
    float deg = f.angle * kRadToDeg;
    // Only a move made since the last exchange passes these limits. Otherwise Box2D keeps its own
    // pose, undisturbed by the conversion through the transform.
    if (std::fabs(f.pos.x - rec.lastPos.x) > 1e-6f || std::fabs(f.pos.y - rec.lastPos.y) > 1e-6f ||
        std::fabs(deg - rec.lastAngle) > 1e-4f) {
      body->SetTransform(toB2(f.pos), f.angle);
      rec.lastPos = f.pos;
      rec.lastAngle = deg;
    }
    if (body->IsFixedRotation() != b->freezeRotation) {
      body->SetFixedRotation(b->freezeRotation);
      rec.massDirty = true;
    }
    body->SetBullet(b->continuous);
    body->SetGravityScale(b->gravityScale);
    body->SetLinearDamping(b->linearDrag);
    body->SetAngularDamping(b->angularDrag);
    body->SetLinearVelocity(toB2(b->velocity));
    body->SetAngularVelocity(b->freezeRotation ? 0 : b->angularVelocity * kDegToRad);
  }
  for (const LiveCollider& lc : liveColliders) {
    if (!lc.implicit) continue;
    Impl::BodyRec& rec = m.bodies[lc.key];
    float deg = lc.frame.angle * kRadToDeg;
    if (std::fabs(lc.frame.pos.x - rec.lastPos.x) > 1e-6f ||
        std::fabs(lc.frame.pos.y - rec.lastPos.y) > 1e-6f || std::fabs(deg - rec.lastAngle) > 1e-4f) {
      rec.body->SetTransform(toB2(lc.frame.pos), lc.frame.angle);
      rec.lastPos = lc.frame.pos;
      rec.lastAngle = deg;
    }
  }

  // New and rebuilt colliders get their fixtures.
  for (const LiveCollider& lc : liveColliders) {
    if (m.fixtures.count(lc.key)) continue;
    Impl::FixtureRec& f = m.fixtures[lc.key];
    f.owner = lc.owner;
    f.sig = std::move(wanted[lc.key]);
    Impl::BodyRec& rec = m.bodies[lc.owner];
    m.buildFixtures(f, *lc.c, rec.body, lc.key);
    rec.massDirty = true;
  }

  // Comes last because creating fixtures makes Box2D recompute the mass. Other body types keep
  // massDirty set, so the mass is applied once they turn dynamic.
  for (Body2D* b : liveBodies) {
    Impl::BodyRec& rec = m.bodies[keyOf(b->id())];
    if (rec.body->GetType() == b2_dynamicBody && (rec.massDirty || rec.appliedMass != b->mass)) {
      Impl::applyMass(rec.body, b->mass);
      rec.appliedMass = b->mass;
      rec.massDirty = false;
    }
  }
}

// ---------------------------------------------------------------------------------------------
namespace {

// Calls fn(listener) for every active, enabled CollisionListener2D on the collider's object and
// on its body's object. Targets are collected first and looked up again before each call, as
// an earlier call may have destroyed or switched off the next one.
template <class Fn>
void notify(const Handle<Collider2D>& self, Fn&& fn) {
  Collider2D* c = self.get();
  if (!c) return;
  std::vector<Handle<Component>> targets;
  auto collect = [&](const GameObject& o) {
    for (auto& comp : o.components())
      if (dynamic_cast<CollisionListener2D*>(comp.get())) targets.emplace_back(comp.get());
  };
  collect(c->gameObject());
  if (Body2D* b = c->attachedBody(); b && &b->gameObject() != &c->gameObject()) collect(b->gameObject());
  for (const Handle<Component>& t : targets) {
    Component* comp = t.get();
    if (!comp || !comp->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<CollisionListener2D*>(comp));
  }
}

// Builds the event as one side sees it: collider is the other party and otherCollider the receiver
// itself. The queued points have no normal yet, so the shared one is filled in here.
Collision2D collisionFor(const Handle<Collider2D>& receiver, const Handle<Collider2D>& other,
                         const std::vector<ContactPoint2D>& points, Vec2 normalTowardReceiver, Vec2 relVel) {
  Collision2D col;
  col.collider = other;
  col.otherCollider = receiver;
  if (Collider2D* o = other.get()) {
    col.gameObject = o->objectRef();
    col.body = Handle<Body2D>(o->attachedBody());
  }
  for (ContactPoint2D p : points) {
    p.normal = normalTowardReceiver;
    col.contacts.push_back(p);
  }
  col.relativeVelocity = relVel;
  return col;
}

}  // namespace

void Physics2DSystem::physicsStep(World& world, double dt) {
  Impl& m = *impl_;
  // Copied before sync, where removed fixtures can already shrink triggerPairs. It later separates
  // pairs that touched before this step from those that began in it, which get an enter but no
  // stay.
  std::set<std::pair<uint64_t, uint64_t>> touchingBefore = m.triggerPairs;

  sync(world);
  m.b2world.SetGravity(toB2(gravity));
  auto& reg = physics2d::Registry::of(world);
  for (ComponentId id : reg.bodies) {
    auto* b = static_cast<Body2D*>(world.component(id));
    auto it = m.bodies.find(keyOf(id));
    if (!b || it == m.bodies.end()) continue;
    b2Body* body = it->second.body;
    if (body->GetType() == b2_dynamicBody) {
      if (b->force_.x != 0 || b->force_.y != 0) body->ApplyForceToCenter(toB2(b->force_), true);
      if (b->torque_ != 0) body->ApplyTorque(b->torque_, true);
      if (b->angularImpulse_ != 0) body->ApplyAngularImpulse(b->angularImpulse_ * kDegToRad, true);
    }
    // Cleared for kinematic and static bodies too, so forces given to them do not pile up and
    // strike when the type changes.
    b->force_ = {};
    b->torque_ = 0;
    b->angularImpulse_ = 0;
  }

  m.b2world.Step(float(dt), velocityIterations, positionIterations);

  // Positions and velocities back to the scene.
  for (ComponentId id : reg.bodies) {
    auto* b = static_cast<Body2D*>(world.component(id));
    auto it = m.bodies.find(keyOf(id));
    if (!b || it == m.bodies.end()) continue;
    Impl::BodyRec& rec = it->second;
    b2Body* body = rec.body;
    if (body->GetType() != b2_staticBody) {
      Vec2 p = fromB2(body->GetPosition());
      float deg = body->GetAngle() * kRadToDeg;
      Transform& t = b->transform();
      if (p.x != rec.lastPos.x || p.y != rec.lastPos.y) {
        Vec3 old = t.position();
        t.setPosition({p.x, p.y, old.z});
      }
      if (std::fabs(deg - rec.lastAngle) > 1e-4f) {
        Vec3 e = t.eulerAngles();
        // A tilt close to zero is written as exactly zero, so rounding in the euler angles does
        // not build up over many steps.
        t.setRotation(std::fabs(e.x) < 1e-4f && std::fabs(e.y) < 1e-4f ? Quat::euler(0, 0, deg)
                                                                       : Quat::euler(e.x, e.y, deg));
      }
      // Read back from the transform because it may return a slightly different or wrapped angle.
      // The next sync compares with what the transform returns, and storing the sent value could
      // look like a move by code.
      Frame f = frameOf(b->gameObject());
      rec.lastPos = f.pos;
      rec.lastAngle = f.angle * kRadToDeg;
    }
    b->velocity = fromB2(body->GetLinearVelocity());
    b->angularVelocity = body->GetAngularVelocity() * kRadToDeg;
  }

  // Events, after the whole step. Listeners may change anything, so each handle is looked up
  // again before each call.
  std::vector<Impl::Event> events;
  // The swap empties the queue first. A listener that runs a query also runs sync, and events
  // queued by that wait for the next step without disturbing this loop.
  events.swap(m.events);
  for (const Impl::Event& e : events) {
    Handle<Collider2D> a(&world, idOf(e.a)), b(&world, idOf(e.b));
    if (!a || !b) continue;  // a destroyed collider ends its pairs silently
    if (e.trigger) {
      if (e.enter) {
        notify(a, [&](CollisionListener2D& l) {
          if (Collider2D* o = b.get()) l.onTriggerEnter2D(*o);
        });
        notify(b, [&](CollisionListener2D& l) {
          if (Collider2D* o = a.get()) l.onTriggerEnter2D(*o);
        });
      } else {
        notify(a, [&](CollisionListener2D& l) {
          if (Collider2D* o = b.get()) l.onTriggerExit2D(*o);
        });
        notify(b, [&](CollisionListener2D& l) {
          if (Collider2D* o = a.get()) l.onTriggerExit2D(*o);
        });
      }
      continue;
    }
    Vec2 n = fromB2(e.normal);
    Vec2 rel = fromB2(e.relVel);
    // The stored normal points from a to b, so a gets it reversed; relVel is a's velocity minus
    // b's, so b gets that reversed. Each receiver thus reads its own velocity minus the other's.
    Collision2D forA = collisionFor(a, b, e.points, n * -1.0f, rel);
    Collision2D forB = collisionFor(b, a, e.points, n, rel * -1.0f);
    if (e.enter) {
      notify(a, [&](CollisionListener2D& l) { l.onCollisionEnter2D(forA); });
      notify(b, [&](CollisionListener2D& l) { l.onCollisionEnter2D(forB); });
    } else {
      notify(a, [&](CollisionListener2D& l) { l.onCollisionExit2D(forA); });
      notify(b, [&](CollisionListener2D& l) { l.onCollisionExit2D(forB); });
    }
  }
  // Collected up front, since a listener can change triggerPairs through sync; the count check
  // below skips pairs that ended meanwhile.
  std::vector<std::pair<uint64_t, uint64_t>> stays;
  for (const auto& key : m.triggerPairs)
    if (touchingBefore.count(key)) stays.push_back(key);
  for (const auto& [ka, kb] : stays) {
    Handle<Collider2D> a(&world, idOf(ka)), b(&world, idOf(kb));
    if (!a || !b || !m.triggerPairs.count({ka, kb})) continue;
    notify(a, [&](CollisionListener2D& l) {
      if (Collider2D* o = b.get()) l.onTriggerStay2D(*o);
    });
    notify(b, [&](CollisionListener2D& l) {
      if (Collider2D* o = a.get()) l.onTriggerStay2D(*o);
    });
  }
}

// Drops events still waiting for delivery. Native bodies and fixtures stay until the next sync
// finds their components gone.
void Physics2DSystem::sceneUnloaded(World&) {
  impl_->events.clear();
}

// ---------------------------------------------------------------------------------------------
namespace {

bool layerIn(int mask, int layer) {
  return layer >= 0 && layer < 32 && (uint32_t(mask) & (1u << layer));
}

}  // namespace

RaycastHit2D Physics2DSystem::raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                                      int layerMask, bool hitTriggers) {
  RaycastHit2D best;
  float len = direction.length();
  if (len < 1e-9f || !(distance > 0)) return best;
  // Keeps the end point finite when the distance is infinite.
  distance = std::min(distance, 1e6f);
  Vec2 dir = direction / len;
  sync(world);

  struct Cb : b2RayCastCallback {
    World* world;
    int mask;
    bool triggers;
    RaycastHit2D* out;
    float dist;
    // Box2D reports fixtures in no set order. Returning -1 ignores this one; returning the
    // fraction cuts the ray here, so later reports are no farther and overwriting leaves the
    // nearest. With dist 10, a fraction of 0.25 is a distance of 2.5.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      if (f->IsSensor() && !triggers) return -1;
      Handle<Collider2D> h(world, idOf(f->GetUserData().pointer));
      Collider2D* c = h.get();
      if (!c || !layerIn(mask, c->gameObject().layer)) return -1;
      out->collider = h;
      out->object = c->objectRef();
      out->body = Handle<Body2D>(c->attachedBody());
      out->point = fromB2(p);
      out->normal = fromB2(n);
      out->fraction = fraction;
      out->distance = fraction * dist;
      return fraction;
    }
  } cb;
  cb.world = &world;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.out = &best;
  cb.dist = distance;
  impl_->b2world.RayCast(&cb, toB2(origin), toB2(origin + dir * distance));
  return best;
}

Handle<Collider2D> Physics2DSystem::overlapPoint(World& world, Vec2 point, int layerMask, bool hitTriggers) {
  sync(world);
  struct Cb : b2QueryCallback {
    b2Vec2 p;
    std::vector<uint64_t> found;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(p)) found.push_back(f->GetUserData().pointer);
      return true;
    }
  } cb;
  cb.p = toB2(point);
  b2AABB box;
  box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
  impl_->b2world.QueryAABB(&cb, box);
  // Box2D finds fixtures in the order of its tree, so the answer is picked by walking the
  // registry: of several colliders over the point, the first registered one that passes the
  // filters wins.
  for (ComponentId id : physics2d::Registry::of(world).colliders) {
    if (std::find(cb.found.begin(), cb.found.end(), keyOf(id)) == cb.found.end()) continue;
    auto* c = static_cast<Collider2D*>(world.component(id));
    if (!c || (c->isTrigger && !hitTriggers) || !layerIn(layerMask, c->gameObject().layer)) continue;
    return Handle<Collider2D>(c);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
namespace physics2d {

namespace {
// The screen rectangle of the object's own live 2D colliders, as the main camera sees them.
std::optional<Rect> colliderScreenRect(const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  bool any = false;
  float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
  Camera* cam = nullptr;
  for (Collider2D* c : object.getComponents<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!cam) cam = Camera::main(object.world());
    if (!cam) return std::nullopt;
    Rect b = c->worldBounds();
    Vec3 z = object.transform().position();
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of i picks the right edge and bit 1 the top, so 0 is lower left and 3 upper right.
      // All four corners are projected, as a turned camera can make any of them the outermost.
      Vec3 p = cam->worldToScreenPoint({i & 1 ? b.x + b.w : b.x, i & 2 ? b.y + b.h : b.y, z.z});
      if (p.z <= 0) continue;
      any = true;
      lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
    }
  }
  if (!any) return std::nullopt;
  return Rect{lx, ly, hx - lx, hy - ly};
}
}  // namespace

// Creates the registry on first use and adds the rectangle provider at that moment, so later calls
// do not add it again.
Registry& Registry::of(World& world) {
  if (auto* r = world.services().get<Registry>()) return *r;
  world.inspector().addRectProvider(colliderScreenRect);
  return world.services().set(std::make_unique<Registry>());
}

// Adding an id twice keeps its first place; sync and overlapPoint follow this order.
void Registry::add(std::vector<ComponentId>& list, ComponentId id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

Physics2DSystem* of(World& world) {
  return world.system<Physics2DSystem>();
}

// Reaches Box2D at the next physicsStep; a world without the system ignores the call.
void setGravity(World& world, Vec2 g) {
  if (auto* s = of(world)) s->gravity = g;
}

Vec2 gravity(World& world) {
  auto* s = of(world);
  return s ? s->gravity : Vec2{0, -9.81f};
}

RaycastHit2D raycast(World& world, Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto* s = of(world);
  return s ? s->raycast(world, origin, direction, distance, layerMask) : RaycastHit2D{};
}

Handle<Collider2D> overlapPoint(World& world, Vec2 point, int layerMask) {
  auto* s = of(world);
  return s ? s->overlapPoint(world, point, layerMask) : Handle<Collider2D>{};
}

}  // namespace physics2d

}  // namespace eng
