/*
 * Runs particle emitters and trails on the CPU and leaves the results in each component's state_
 * for others to read. play() starts a cycle, update() calls simulate() while playing is set, and
 * simulate() moves and expires the living particles before spawn() adds new ones. Two flags share
 * the work: emitting covers the cycle, while playing lasts until the final particle is gone.
 * Trails are sampled in lateUpdate(), with onEnable() marking the next sample as the start of a
 * new trail.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_layout.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

Vec3 transformDirection(const Mat4& m, Vec3 d) {
  // Subtracting the transformed origin cancels the translation, so only rotation and scale act on
  // the direction.
  return m.transformPoint(d) - m.transformPoint(Vec3{});
}

// Any unit vector perpendicular to `axis`.
Vec3 perpendicular(Vec3 axis) {
  // Crossing an axis with one nearly parallel to it gives almost zero length, so an axis close to
  // Y is crossed with X instead.
  Vec3 other = std::abs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return cross(axis, other).normalized();
}
}  // namespace

// ===== particles ===================================================================

Random& ParticleSystem::rng() {
  State& s = *state_;
  // Seeding waits for the first draw so that a seed set after construction counts; changing seed
  // later has no effect on this state.
  if (!s.seeded) {
    ComponentId cid = id();
    s.random.setSeed(seed ? seed : (uint64_t(cid.generation) << 32 | cid.index) * 0x9e3779b97f4a7c15ull + 1);
    s.seeded = true;
  }
  return s.random;
}

void ParticleSystem::start() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  State& s = *state_;
  // During emission this leaves the cycle where it is; after a stop it rewinds, keeping particles
  // that are still alive.
  if (!s.emitting) {
    s.time = 0;
    s.pending = 0;
    s.nextBurst = 0;
  }
  s.playing = true;
  s.emitting = true;
}

void ParticleSystem::stop(bool clearParticles) {
  // Emission must end before clear(), which drops playing only when emitting is off.
  state_->emitting = false;
  if (clearParticles) clear();
  if (state_->particles.empty()) state_->playing = false;
}

void ParticleSystem::clear() {
  state_->particles.clear();
  if (!state_->emitting) state_->playing = false;
}

void ParticleSystem::emit(int count) {
  spawn(count);
  // Setting playing without emitting lets update() move these particles even when no cycle runs.
  if (!state_->particles.empty()) state_->playing = true;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().localToWorld().transformPoint(p.position);
}

float ParticleSystem::currentSize(const Particle& p) const {
  return p.size * lerp(sizeOverLifetime.min, sizeOverLifetime.max, clamp01(p.normalizedAge()));
}

Color ParticleSystem::currentColor(const Particle& p) const {
  return p.color * colorOverLifetime.evaluate(clamp01(p.normalizedAge()));
}

void ParticleSystem::spawn(int count) {
  State& s = *state_;
  Random& r = rng();
  // Requests above the cap are dropped, not queued: with 990 alive and maxParticles 1000, asking
  // for 25 yields 10.
  const int room = std::max(0, maxParticles - int(s.particles.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  const Mat4 toWorld = transform().localToWorld();
  Vec3 axis = direction.length() > 1e-6f ? direction.normalized() : Vec3{0, 1, 0};
  Vec3 side = perpendicular(axis), side2 = cross(axis, side);
  for (int i = 0; i < count; ++i) {
    Particle p;
    Vec3 pos{}, dir = axis;
    switch (shape) {
      case EmitterShape::Point:
        break;
      case EmitterShape::Sphere: {
        // A uniform direction, and a point inside the ball along it.
        float z = r.range(-1.0f, 1.0f), a = r.range(0.0f, 6.2831853f),
              rr = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = Vec3{rr * std::cos(a), z, rr * std::sin(a)};
        // The cube root fills the volume evenly; a draw of 0.125 lands at half the radius, which
        // encloses an eighth of the ball.
        pos = dir * (radius * std::cbrt(r.value()));
        break;
      }
      case EmitterShape::Cone: {
        float a = r.range(0.0f, 6.2831853f);
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding the axis.
        float spread = std::tan(coneAngle * kDegrees) * std::sqrt(r.value());
        Vec3 around = side * std::cos(a) + side2 * std::sin(a);
        dir = (axis + around * spread).normalized();
        pos = around * (radius * std::sqrt(r.value()));
        break;
      }
    }
    float speed = startSpeed.pick(r);
    if (worldSpace) {
      p.position = toWorld.transformPoint(pos);
      // Normalising after the transform keeps the emitter's scale out of the speed, though it
      // still affects the starting position.
      p.velocity = transformDirection(toWorld, dir).normalized() * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    p.lifetime = std::max(0.001f, startLifetime.pick(r));
    p.size = startSize.pick(r);
    p.rotation = startRotation.pick(r);
    p.spin = rotationSpeed.pick(r);
    p.color = startColor;
    if (!palette.empty()) p.color = palette[size_t(r.range(0, int(palette.size())))] * startColor;
    s.particles.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  State& s = *state_;
  // The negated test also rejects NaN.
  if (!(dt > 0)) return;
  // Age and move what is alive first, so a particle born this frame starts at the emitter.
  Vec3 gravity{0, -kGravity * gravityModifier, 0};
  // Local particles need world gravity turned into the emitter's frame, so they still fall
  // downwards when it is tilted.
  if (!worldSpace) gravity = transformDirection(transform().localToWorld().inverse(), gravity);
  // With drag 2 and dt 0.1 the factor is 0.8; the clamp stops a long step from reversing the
  // velocity.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
  for (Particle& p : s.particles) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (s.emitting) {
    // A frame is split at cycle ends: duration 5, time 4.9 and dt 0.3 give steps of 0.1 and 0.2,
    // ending at time 0.2.
    float left = dt;
    while (left > 0 && s.emitting) {
      float step = std::min(left, std::max(0.0f, duration - s.time));
      // Bursts due in (time, time + step], then the steady flow.
      float until = s.time + step;
      // Bursts must be sorted by time, because the scan stops at the first one not yet due.
      while (s.nextBurst < bursts.size() && bursts[s.nextBurst].time <= until) {
        spawn(bursts[s.nextBurst].count);
        ++s.nextBurst;
      }
      // The fraction carries over: rate 10 with steps of 0.25 emits 2, then 3.
      s.pending += emissionRate * step;
      int n = int(s.pending);
      s.pending -= float(n);
      spawn(n);
      s.time = until;
      left -= step;
      if (s.time >= duration) {
        if (loop && duration > 0) {
          s.time = 0;
          s.nextBurst = 0;
        } else {
          s.emitting = false;
        }
      }
      if (step <= 0) break;  // a cycle of no length emits nothing more
    }
  }
  if (!s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleSystem::update() {
  if (state_->playing) simulate(float(world().time().deltaTime));
}

// ===== trails ======================================================================

void TrailRenderer::onEnable() {
  // Old points go first so the ribbon does not bridge the gap since the object was last enabled.
  clear();
  state_->fresh = true;
}

void TrailRenderer::sample(bool force) {
  State& s = *state_;
  const double now = world().time().time;
  Vec3 here = transform().position();
  if (transform().rect)
    if (auto p = ui::worldPosition(gameObject())) here = *p;
  std::erase_if(s.points, [&](const Point& p) { return now - p.time > double(time); });
  if (!emitting) return;
  // The last point is the head: it follows the object, and once it is minVertexDistance from
  // the point before it stays there and a new head starts.
  if (!force && !s.points.empty()) s.points.back() = {here, now};
  // A new trail gets a fixed point and a head, so the second sample adds one whatever the
  // distance.
  if (force || s.points.size() < 2 ||
      (s.points.back().position - s.points[s.points.size() - 2].position).length() >= minVertexDistance)
    s.points.push_back({here, now});
}

void TrailRenderer::lateUpdate() {
  sample(state_->fresh);
  state_->fresh = false;
}

}  // namespace eng
