#pragma once
// Particles and trails, simulated in the engine: the same state in a window and headless, so
// game code and tests can ask isPlaying() and particleCount() anywhere. The GL renderer draws
// them as camera-facing quads (particles) and camera-facing ribbons (trails), alpha-blended or
// additive, among the other transparent things by sortingOrder and distance.
//
// ParticleSystem: play() starts a cycle of `duration` seconds (repeating when `loop`) that emits
// `emissionRate` particles a second plus its bursts; each particle starts at the emitter (its
// shape: a point, a sphere or a cone around `direction`) with a lifetime, speed, size and colour
// picked in their ranges, falls under gravity (gravityModifier x 9.81 m/s^2 down) and slows by
// `drag`, and its colour and size follow the over-lifetime curves. stop() ends the emission (the
// live particles finish), stop(true) also clears them. isPlaying() is true from play() until
// the emission has ended and the last particle is gone. It advances in update by the world's
// (scaled) frame time; simulate(dt) advances it by hand.
//
// TrailRenderer: the object's world positions over the last `time` seconds, sampled each late
// update once it has moved minVertexDistance, drawn as a ribbon from startWidth (the newest
// end) to endWidth, coloured by `colorGradient` from new (0) to old (1).
#include <memory>
#include <vector>

#include "platform/random/random.h"
#include "platform/render/gradient.h"
#include "platform/render/media.h"
#include "platform/scene/component.h"
#include "platform/ui/transient.h"

namespace eng {

struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts
  MinMax(float a, float b) : min(a), max(b) {}
  float pick(Random& r) const { return min == max ? min : r.range(min, max); }
};

enum class ParticleBlend { Alpha, Additive };
enum class EmitterShape { Point, Sphere, Cone };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vec3 position{};  // world space (or the emitter's local space when worldSpace is off)
  Vec3 velocity{};
  float age = 0, lifetime = 1;
  float size = 0.1f;  // start size; the drawn size is size x sizeOverLifetime
  Color color = Color::white();
  float rotation = 0, spin = 0;  // degrees, degrees a second
  float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  // Cycle
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  int maxParticles = 1000;
  // Emission
  float emissionRate = 10;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  EmitterShape shape = EmitterShape::Cone;
  Vec3 direction{0, 1, 0};  // local; the cone's axis
  float coneAngle = 25;     // degrees from the axis
  float radius = 0;         // sphere radius / cone base radius
  // Start values
  MinMax startLifetime{1.5f};
  MinMax startSpeed{3};
  MinMax startSize{0.1f};
  MinMax startRotation{0};
  MinMax rotationSpeed{0};
  Color startColor = Color::white();
  std::vector<Color> palette;  // when set, each particle picks one (times startColor)
  // Over the lifetime
  float gravityModifier = 0;
  float drag = 0;  // fraction of the speed lost per second
  Gradient colorOverLifetime{};
  MinMax sizeOverLifetime{1, 1};  // size multiplier at birth, at death
  bool worldSpace = true;         // false: particles move with the emitter
  uint64_t seed = 0;              // 0: a seed from the component's id
  // Drawing
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  int sortingOrder = 0;

  void play();
  void stop(bool clearParticles = false);
  void clear();
  void emit(int count);
  bool isPlaying() const { return state_->playing; }
  bool isEmitting() const { return state_->emitting; }
  int particleCount() const { return int(state_->particles.size()); }
  float time() const { return state_->time; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return state_->particles; }
  // Where a particle is in the world, and its size and colour now.
  Vec3 worldPosition(const Particle& p) const;
  float currentSize(const Particle& p) const;
  Color currentColor(const Particle& p) const;

  void simulate(float dt);
  void start() override;  // plays when playOnAwake (fields set after adding still count)
  void update() override;

 private:
  struct State {
    std::vector<Particle> particles;
    bool playing = false, emitting = false;
    float time = 0, pending = 0;
    size_t nextBurst = 0;
    Random random{1};
    bool seeded = false;
  };
  void spawn(int count);
  Random& rng();
  Transient<State> state_;
};

class TrailRenderer : public Cloneable<TrailRenderer> {
 public:
  float time = 0.5f;  // seconds a point lasts
  float startWidth = 0.15f, endWidth = 0;
  Gradient colorGradient{Color::white(), Color{1, 1, 1, 0}};
  float minVertexDistance = 0.02f;
  bool emitting = true;
  std::shared_ptr<Texture> texture;  // across the ribbon's width; null: soft-edged white
  ParticleBlend blend = ParticleBlend::Alpha;
  int sortingOrder = 0;

  struct Point {
    Vec3 position;
    double time;  // world time it was laid
  };
  // Oldest first; the last one follows the object.
  const std::vector<Point>& points() const { return state_->points; }
  void clear() { state_->points.clear(); }
  float widthAt(float age01) const { return startWidth + (endWidth - startWidth) * age01; }

  void onEnable() override;
  void lateUpdate() override;

 private:
  struct State {
    std::vector<Point> points;
    bool fresh = true;  // enabled since the last sample: the next one starts a new trail
  };
  void sample(bool force);
  Transient<State> state_;
};

}  // namespace eng
