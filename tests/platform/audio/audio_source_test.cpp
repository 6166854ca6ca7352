// The engine's sound state, as the headless backend keeps it: what the squish and effect sources
// do when they are played, paused, resumed, stopped, layered and looped.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_platform.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Drives an AudioSource through play, pause, stop, seek and activation, and checks the position
// and voices it reports as time is stepped. The fixture ties a HeadlessPlatform to a World holding
// one source, and stepping that platform is what moves playback on. Sounds are silent buffers,
// because only their length matters here. Positions follow from the frame count at 60 frames a
// second: 30 frames are 0.5 s.
constexpr double kFrame = headless::kFrameSeconds;

std::shared_ptr<AudioClip> clipOf(double seconds, std::string name = "clip") {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = 1200;  // 20 samples per 1/60 s frame: lengths in whole frames are exact
  c->channels = 1;
  // The cast drops any fraction of a sample. The lengths used here come out whole, such as 0.5 s =
  // 600 samples = 30 frames.
  c->samples.assign(size_t(seconds * c->sampleRate), 0);
  return c;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  World world;
  // Declared after world, which it is built on, and so destroyed before it. The source below also
  // needs world to exist first.
  headless::HeadlessPlatform platform{world};
  AudioSource& source = world.createObject("Sound").addComponent<AudioSource>();

  void frames(int n) { platform.stepFrames(n); }
};

// The same play() call has two outcomes: on a paused source it carries on from the kept position,
// on a playing one it goes back to zero.
TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayResumesFromIt) {
  source.clip = clipOf(2.0);
  source.play();
  frames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-9);

  source.pause();
  frames(30);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-9) << "a paused sound keeps its place";

  source.play();  // a press after a release resumes the squish, it does not restart it
  EXPECT_TRUE(source.isPlaying());
  frames(15);
  EXPECT_NEAR(source.time(), 0.75, 1e-9);

  source.pause();
  source.unPause();
  // Pausing and resuming with no frame between loses nothing: 0.75 s plus 15 frames is 1.0 s.
  frames(15);
  EXPECT_NEAR(source.time(), 1.0, 1e-9);

  source.play();  // play on a playing source starts the clip again
  EXPECT_NEAR(source.time(), 0.0, 1e-9);
}

TEST_F(AudioSourceTest, StopEndsEverythingAndUnPauseNeverStartsASound) {
  source.clip = clipOf(2.0);
  source.unPause();
  EXPECT_FALSE(source.isPlaying());

  source.play();
  source.playOneShot(clipOf(1.0));
  frames(12);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
  EXPECT_TRUE(source.oneShots().empty());
  source.unPause();
  EXPECT_FALSE(source.isPlaying()) << "after stop there is nothing to resume";
  source.play();
  // The sound had reached 0.2 s before stop(). Resuming would give 0.3 s here, so 0.1 s shows a
  // true restart.
  frames(6);
  EXPECT_NEAR(source.time(), 0.1, 1e-9) << "after stop the clip starts from the beginning";
}

TEST_F(AudioSourceTest, NonLoopingClipsEndAndLoopingOnesWrap) {
  struct Case {
    bool loop;
    bool playingAfter;
    double timeAfter;
  };
  for (Case c : {Case{false, false, 0.0}, Case{true, true, 0.5}}) {
    SCOPED_TRACE(c.loop ? "looping" : "not looping");
    // Clears what the previous case left, so that play() below cannot act on an old voice.
    source.stop();
    source.clip = clipOf(1.0);
    source.loop = c.loop;
    source.play();
    // 59 of the clip's 60 frames: still playing one frame before the end.
    frames(59);
    EXPECT_TRUE(source.isPlaying());
    frames(31);  // 1.5 s in all
    EXPECT_EQ(source.isPlaying(), c.playingAfter);
    // At 1.5 s a looping 1 s clip has wrapped to 0.5, while a finished one reports 0.
    EXPECT_NEAR(source.time(), c.timeAfter, 1e-9);
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowPauseAndStop) {
  auto pop = clipOf(0.5, "pop");
  source.playOneShot(pop);
  frames(15);
  source.playOneShot(pop, 0.5f);
  ASSERT_EQ(source.oneShots().size(), 2u) << "a second effect plays over the first";
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NE(source.oneShots()[0].id, source.oneShots()[1].id);
  EXPECT_FLOAT_EQ(source.voiceVolume(source.oneShots()[1]), 0.5f);
  EXPECT_EQ(source.clipVoice(), nullptr) << "one-shots leave the source's own clip alone";

  source.pause();
  // A full second, longer than either effect has left, so both would be gone if pausing did not
  // hold them.
  frames(60);
  EXPECT_EQ(source.oneShots().size(), 2u) << "paused one-shots wait";
  EXPECT_FALSE(source.isPlaying());
  source.unPause();
  // The first effect was 0.25 s in before the second began, so another 0.25 s ends it and leaves
  // the second halfway through its 0.5 s.
  frames(15);  // the first reaches its end
  ASSERT_EQ(source.oneShots().size(), 1u);
  EXPECT_NEAR(source.oneShots()[0].position, 0.25, 1e-9);
  frames(15);
  EXPECT_TRUE(source.oneShots().empty());
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ANewClipEndsTheOldOneAndStartsFromTheBeginning) {
  source.clip = clipOf(2.0, "squish 1");
  source.play();
  frames(30);
  source.pause();
  // Assigning the clip is enough: with no stop() and no frame in between, the source already
  // reports no voice and position 0.
  source.clip = clipOf(2.0, "squish 2");  // the player picks another squish sound
  EXPECT_EQ(source.time(), 0.0);
  EXPECT_EQ(source.clipVoice(), nullptr);
  source.play();
  EXPECT_EQ(source.clipVoice()->clip, source.clip);
  frames(6);
  EXPECT_NEAR(source.time(), 0.1, 1e-9);
}

TEST_F(AudioSourceTest, MuteSilencesButTheSoundRunsOn) {
  source.clip = clipOf(2.0);
  source.setVolume(0.8f);
  source.mute = true;
  source.play();
  frames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  EXPECT_EQ(source.voiceVolume(*source.clipVoice()), 0.0f);
  source.mute = false;
  // Mute leaves the stored volume alone, so 0.8 is back as soon as it is lifted.
  EXPECT_FLOAT_EQ(source.voiceVolume(*source.clipVoice()), 0.8f);
  source.setVolume(3.0f);
  EXPECT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeEvenWhenTheGameIsPaused) {
  source.clip = clipOf(2.0);
  source.play();
  world.time().timeScale = 0;
  frames(30);
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
}

TEST_F(AudioSourceTest, SetTimeSeeksOrSetsWhereTheNextPlayStarts) {
  source.clip = clipOf(2.0);
  // Nothing is playing yet, so the position is kept for the next play().
  source.setTime(1.5);
  source.play();
  EXPECT_NEAR(source.time(), 1.5, 1e-9);
  uint64_t seek = source.clipVoice()->seek;
  source.setTime(0.25);
  EXPECT_NEAR(source.time(), 0.25, 1e-9);
  EXPECT_GT(source.clipVoice()->seek, seek) << "a mixer must hear about the jump";
  // A position past the end is held to the clip's length, 2 s.
  source.setTime(99);
  EXPECT_NEAR(source.time(), 2.0, 1e-9);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndActivatingPlaysOnAwake) {
  source.clip = clipOf(2.0);
  source.loop = true;
  source.play();
  frames(10);
  source.gameObject().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  {
    log::Capture capture;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(capture.contains("activate it first"));
  }
  source.gameObject().setActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(source.isPlaying());
  // The sound had run for 10 frames before deactivation, so 0 shows that activation starts over
  // instead of resuming.
  EXPECT_EQ(source.time(), 0.0);

  // Turned off before copying, or the copy would start by itself and hide whether the play state
  // had been carried over. The original is still playing at this point.
  source.playOnAwake = false;
  GameObject& copy = world.instantiate(source.gameObject());
  AudioSource* copied = copy.getComponent<AudioSource>();
  EXPECT_FALSE(copied->isPlaying()) << "the play state is not copied";
  EXPECT_EQ(copied->clip, source.clip);
  EXPECT_TRUE(copied->loop);
}

TEST(AudioListenerTest, VolumeIsPerWorldAndClamped) {
  World a, b;
  EXPECT_EQ(AudioListener::volume(a), 1.0f);
  AudioListener::setVolume(a, 0.25f);
  EXPECT_EQ(AudioListener::volume(a), 0.25f);
  EXPECT_EQ(AudioListener::volume(b), 1.0f);
  // Values below zero are held at 0, and setting one world's volume leaves the other's as it was.
  AudioListener::setVolume(b, -2.0f);
  EXPECT_EQ(AudioListener::volume(b), 0.0f);
  a.registerScene("Other", [](World&) {});
  a.loadSceneNow(0);
  EXPECT_EQ(AudioListener::volume(a), 0.25f) << "the listener volume outlasts a scene load";
}

}  // namespace
