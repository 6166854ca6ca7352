// Particles and trails as the engine simulates them, with no graphics library: the same state
// a window would draw.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Steps a World at 60 frames a second and reads back the particles and trail points it holds.
// frames() runs the whole scene, so playing on awake and timed emission happen as in the game,
// while emit() and simulate() act on one system directly and give a test exact control of count
// and time. Each test gets its own world, which also owns the emitters made here.
class ParticleTest : public ::testing::Test {
 protected:
  World world;
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
  }
  ParticleSystem& emitter(const char* name = "Confetti") {
    auto& ps = world.createObject(name).addComponent<ParticleSystem>();
    return ps;
  }
};

TEST_F(ParticleTest, RateAndBurstsEmitOverTheCycleAndStopEndsIt) {
  ParticleSystem& ps = emitter();
  ps.emissionRate = 30;
  ps.bursts = {{0, 20}, {0.5f, 5}};
  ps.startLifetime = 10;
  ps.duration = 1;
  ps.loop = false;
  frames(1);
  EXPECT_TRUE(ps.isPlaying()) << "played on awake";
  EXPECT_EQ(ps.particleCount(), 20 + 0) << "the burst at 0 s; the rate has made half a particle";
  frames(59);  // one second in all
  // Both bursts have fired by now, and 30 a second for one second adds the other 30.
  EXPECT_EQ(ps.particleCount(), 20 + 5 + 30);
  // One frame more takes the clock clearly past the end of the cycle.
  frames(1);
  EXPECT_FALSE(ps.isEmitting()) << "one cycle, no loop";
  EXPECT_TRUE(ps.isPlaying()) << "until the last particle is gone";
  // Two more seconds stay far below the lifetime of 10 s, so no particle dies and an emitted one
  // would show.
  frames(120);
  EXPECT_EQ(ps.particleCount(), 55) << "nothing more is emitted";

  // With true the living particles go at once; the plain stop() in the next test leaves them to
  // age.
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particleCount(), 20) << "a new cycle, its bursts again";
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndIsPlayingFollows) {
  ParticleSystem& ps = emitter();
  // Has to be set before the first frame, when the system would start by itself.
  ps.playOnAwake = false;
  ps.emissionRate = 0;
  ps.startLifetime = {0.5f, 1.0f};
  frames(1);
  EXPECT_FALSE(ps.isPlaying());
  ps.emit(50);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 50);
  ps.stop();
  frames(30);  // 0.5 s
  EXPECT_LE(ps.particleCount(), 50);
  // 61 frames are about 1.02 s, just past the longest lifetime of 1 s.
  frames(31);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.maxParticles = 10;
  ps.emit(50);
  EXPECT_EQ(ps.particleCount(), 10) << "never more than maxParticles";
}

TEST_F(ParticleTest, SpeedGravityDragAndTheCurvesOverLife) {
  ParticleSystem& ps = emitter();
  ps.playOnAwake = false;
  ps.shape = EmitterShape::Point;
  ps.direction = {1, 0, 0};
  ps.startSpeed = 2;
  ps.startLifetime = 2;
  ps.startSize = 0.4f;
  ps.sizeOverLifetime = {1, 0};
  ps.startColor = {1, 0.5f, 0, 1};
  ps.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  ps.gravityModifier = 1;
  ps.transform().localPosition = {0, 5, 0};
  frames(1);
  ps.emit(1);
  // In a single step of one second the drop depends on the order of the updates: 4.9 by the
  // formula, 9.8 if the speed changes before the position. So the height gets only a bound, while
  // the final speed is exact.
  ps.simulate(1.0f);
  const Particle& p = ps.particles().at(0);
  EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
  EXPECT_LT(p.position.y, 5.0f - 4.0f) << "falls about g t^2 / 2 in a second";
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // Age 1 of 2 is the middle of both curves: 0.4 x 0.5 gives the size, and the alpha is half way
  // from 1 to 0.
  EXPECT_NEAR(ps.currentSize(p), 0.2f, 1e-5f) << "half way through its life";
  EXPECT_NEAR(ps.currentColor(p).a, 0.5f, 1e-5f);
  EXPECT_NEAR(ps.currentColor(p).g, 0.5f, 1e-5f);

  ps.clear();
  ps.gravityModifier = 0;
  ps.drag = 0.5f;
  ps.emit(1);
  // The step size matters here: losing 0.5 x 0.1 = 5 % a step leaves 2 x 0.95^10 = 1.197, barely
  // under the bound of 1.2.
  for (int i = 0; i < 10; ++i) ps.simulate(0.1f);
  EXPECT_LT(ps.particles().at(0).velocity.length(), 2.0f * 0.6f) << "drag slows it";
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  auto run = [&](uint64_t seed) {
    // A separate world for each run, so that nothing but the seed can differ.
    World w;
    auto& ps = w.createObject("P").addComponent<ParticleSystem>();
    ps.seed = seed;
    ps.shape = EmitterShape::Sphere;
    ps.radius = 1;
    ps.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ps.startSpeed = {1, 4};
    w.runFrame(1.0 / 60);
    ps.emit(20);
    ps.simulate(0.25f);
    std::vector<float> out;
    for (auto& p : ps.particles())
      out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.color.r});
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  auto a = run(7);
  // Every fourth value is a red channel, 0 or 1 in this palette; a blend of two colours would fall
  // in between.
  for (size_t i = 0; i < a.size(); i += 4) EXPECT_TRUE(a[i + 3] == 0 || a[i + 3] == 1) << "a palette colour";
}

TEST_F(ParticleTest, TrailFollowsTheObjectAndForgetsOldPoints) {
  GameObject& coin = world.createObject("Coin");
  auto& trail = coin.addComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.1f;
  frames(1);
  for (int i = 1; i <= 30; ++i) {
    coin.transform().localPosition = {0.05f * float(i), 0, 0};  // 3 m/s
    frames(1);
  }
  const auto& pts = trail.points();
  ASSERT_GE(pts.size(), 3u);
  EXPECT_NEAR(pts.back().position.x, 1.5f, 1e-5f) << "the head is where the coin is";
  // At 3 m/s a quarter of a second is 0.75 m; the extra 0.11 allows for one sampling step.
  EXPECT_GT(pts.front().position.x, 1.5f - 0.25f * 3 - 0.11f) << "only the last quarter second";
  // The last point is left out: it moves with the coin and may be closer than the minimum
  // distance.
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    EXPECT_GE(pts[i].position.x - pts[i - 1].position.x, 0.1f - 1e-4f) << "sampled every 0.1 m";

  frames(30);  // standing still: the trail shrinks to its head
  EXPECT_LE(trail.points().size(), 2u);
  EXPECT_FLOAT_EQ(trail.widthAt(0.5f), (trail.startWidth + trail.endWidth) / 2);
}

}  // namespace
