// The SDL2_mixer side (dummy sound driver): its channels follow the engine's sound state.
#include "platform/backend/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/backend/headless/headless_platform.h"
#include "platform/log/log.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;

// Plays sources in the engine and checks that SDL_mixer's channels match them after each sync. The
// headless clock advances the sound state, then mixer->sync() reads it from the world, and frame()
// does both in that order and returns the channels. A voice id names one playing sound on both
// sides, which lets a test tell a resumed sound from a restarted one. Volumes are on SDL_mixer's
// scale, where 128 is full.
std::shared_ptr<AudioClip> tone(double seconds, int rate = 22050, int channels = 1) {
  auto c = std::make_shared<AudioClip>();
  c->name = "tone";
  c->sampleRate = rate;
  c->channels = channels;
  c->samples.resize(size_t(seconds * rate) * size_t(channels));
  // A sawtooth repeating every 50 samples, from -10000 to 9600, which fits in 16 bits.
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = int16_t((i % 50) * 400 - 10000);
  return c;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  World world;
  headless::HeadlessPlatform clock{world};
  std::shared_ptr<sdl::AudioMixer> mixer;
  AudioSource* source = nullptr;

  void SetUp() override {
    slime_test::useHeadlessDrivers();
    std::string error;
    mixer = sdl::AudioMixer::open(&error);
    // Skipping here also skips the test body, which uses mixer and source without checking them
    // for null.
    if (!mixer) GTEST_SKIP() << "no sound driver, not even the dummy one: " << error;
    SDL_Delay(2);  // SDL_mixer ignores a pause in the very first millisecond of SDL's clock
    source = &world.createObject("Sound").addComponent<AudioSource>();
  }
  // Runs after a skipped SetUp too, when mixer is still null; reset() accepts that.
  void TearDown() override { mixer.reset(); }
  // One engine frame, then the mixer follows (the window backend does this at end of frame).
  std::vector<sdl::MixerChannel> frame() {
    clock.step();
    mixer->sync(world);
    return mixer->channels();
  }
};

TEST_F(AudioMixerTest, PauseResumeAndStopFollowTheSource) {
  source->clip = tone(2.0);
  source->setVolume(0.5f);
  source->play();
  auto ch = frame();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_FALSE(ch[0].paused);
  EXPECT_EQ(ch[0].volume, 64);
  const uint64_t voice = ch[0].voice;

  source->pause();
  ch = frame();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_TRUE(ch[0].paused) << "a paused source keeps its channel and position";
  // Asks SDL_mixer itself, so the check does not rest on the mixer's own record alone.
  EXPECT_TRUE(Mix_Paused(ch[0].channel));

  source->play();
  ch = frame();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].voice, voice) << "resumed, not restarted";
  EXPECT_FALSE(ch[0].paused);
  EXPECT_FALSE(Mix_Paused(ch[0].channel));

  source->stop();
  EXPECT_TRUE(frame().empty());
}

TEST_F(AudioMixerTest, OneShotsOverlapAndVolumesFollowMuteAndTheListener) {
  auto pop = tone(1.0);
  source->clip = tone(2.0);
  source->loop = true;
  source->play();
  source->playOneShot(pop);
  // Puts the clip and the first effect on channels before the second effect starts, so the overlap
  // is with a sound already under way.
  frame();
  source->playOneShot(pop, 0.5f);
  auto ch = frame();
  ASSERT_EQ(ch.size(), 3u) << "the clip and two overlapping effects";
  EXPECT_EQ(ch[0].volume, 128);
  // The clip comes first and the effects follow in the order they started, so index 2 is the
  // half-volume one: 128 x 0.5 = 64.
  EXPECT_EQ(ch[2].volume, 64);
  EXPECT_EQ(mixer->convertedClips(), 2u) << "each clip is converted once";

  AudioListener::setVolume(world, 0.5f);
  ch = frame();
  EXPECT_EQ(ch[0].volume, 64);
  // Source, effect and listener volumes multiply: 128 x 0.5 x 0.5 = 32.
  EXPECT_EQ(ch[2].volume, 32);

  source->mute = true;
  for (const auto& c : frame()) EXPECT_EQ(c.volume, 0);
  EXPECT_EQ(frame().size(), 3u) << "muted sounds keep playing";

  // The second effect has already run for four frames, so 60 more take it past its 60-frame length
  // as well.
  for (int i = 0; i < 60; ++i) frame();  // the effects end after a second, the looping clip does not
  ch = mixer->channels();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].voice, source->clipVoice()->id);
}

TEST_F(AudioMixerTest, AJumpInPositionOrADestroyedSourceIsFollowed) {
  source->clip = tone(2.0, 44100, 2);
  source->play();
  const uint64_t voice = frame()[0].voice;
  source->setTime(1.5);
  auto ch = frame();
  ASSERT_EQ(ch.size(), 1u) << "restarted at the new position on a channel";
  // A seek keeps the same voice id: it is still the same sound, only moved.
  EXPECT_EQ(ch[0].voice, voice);

  world.destroy(source->gameObject());
  EXPECT_TRUE(frame().empty());
}

TEST_F(AudioMixerTest, AOneShotShorterThanALongFrameIsHeardWhole) {
  // A 0.03 s click and a 0.25 s frame: the engine has the click over by the next frame, but
  // the device has not played it yet. The channel plays it to its end; stopping a source still
  // halts its sounds at once.
  auto click = tone(0.03);
  source->playOneShot(click);
  auto ch = frame();
  ASSERT_EQ(ch.size(), 1u);
  const int channel = ch[0].channel;
  world.runFrame(0.25);
  mixer->sync(world);
  EXPECT_FALSE(source->isPlaying()) << "over in the engine";
  EXPECT_TRUE(Mix_Playing(channel)) << "still sounding: the click is not cut off";
  for (int i = 0; i < 100 && Mix_Playing(channel); ++i) SDL_Delay(5);
  mixer->sync(world);
  EXPECT_FALSE(Mix_Playing(channel)) << "rung out";

  source->clip = tone(2.0);
  source->play();
  source->playOneShot(click);
  ch = frame();
  ASSERT_EQ(ch.size(), 2u);
  source->stop();
  EXPECT_TRUE(frame().empty());
  for (const auto& c : ch) EXPECT_FALSE(Mix_Playing(c.channel)) << "a stopped source is silent at once";
}

TEST_F(AudioMixerTest, AClipThatCannotPlayIsSkippedWithAWarning) {
  auto broken = tone(1.0);
  broken->sampleRate = 10;  // no device plays this
  source->clip = broken;
  // In place before the sync inside frame(), which is where the clip is first handed to the mixer
  // and the warning arises.
  log::Capture capture;
  source->play();
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(capture.contains("cannot be played"));
  EXPECT_TRUE(source->isPlaying()) << "the engine's state goes on; only the sound is missing";
}

}  // namespace
