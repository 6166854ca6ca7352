// The sound manager: the on/off switch, the squish sound that pauses and resumes where it
// stopped, a newly chosen squish sound that starts from its beginning, and effects that overlap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"

namespace {

// The length of the clip is its number of samples divided by its sample rate, so the tests can
// count on a 0.2 second tone ending within 30 frames.
std::shared_ptr<eng::AudioClip> tone(const char* name, double seconds) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(size_t(seconds * c->sampleRate), 1000);
  return c;
}

// A sound manager wired by hand to its two sources: a looping one for the squish and one for
// effects. The clips and handles are set before the single frame at the end of the constructor, so
// every test starts from a manager that has been through its first frame, silent and unmuted.
struct SoundWorld {
  eng::World world;
  game::SoundMng* sound = nullptr;
  eng::AudioSource* play = nullptr;
  eng::AudioSource* effect = nullptr;

  SoundWorld() {
    eng::installAudio(world);
    eng::GameObject& o = world.createObject("SoundMng");
    sound = &o.addComponent<game::SoundMng>();
    play = &world.createObject("Source_Play", &o).addComponent<eng::AudioSource>();
    // Nothing may sound by itself, or the position would already have moved before a test presses.
    play->playOnAwake = false;
    play->loop = true;
    effect = &world.createObject("Source_SoundEffect", &o).addComponent<eng::AudioSource>();
    effect->playOnAwake = false;
    sound->m_Source_Play = eng::Handle<eng::AudioSource>(play);
    sound->m_Source_SoundEffect = eng::Handle<eng::AudioSource>(effect);
    // Six clips make 0 to 5 the valid choices, so 6 is the first one past the list.
    for (const char* n : {"Squish_1", "Squish_2", "Squish_3", "Squish_4", "Squish_5", "Squish_6"})
      sound->m_Audiolist_Play.push_back(tone(n, 4.0));
    play->clip = sound->m_Audiolist_Play[0];
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
  }
};

// The argument is not simply the new state: true turns the sound on, while false flips it. From
// the initial on, false, true, false gives off, on, off, and three times false gives off, on, off
// as well.
TEST(SoundMngTest, ChangeSoundSequences) {
  struct Case {
    std::vector<bool> calls;
    bool on;
  };
  const Case cases[] = {
      {{false}, false},     {{false, false}, true},  // false twice: mutes, then unmutes
      {{true}, true},       {{false, true}, true},   // true always leaves it on
      {{true, true}, true}, {{false, true, false}, false}, {{false, false, false}, false},
  };
  for (const Case& c : cases) {
    // Every case counts from the initial on state, so it needs a new manager.
    SoundWorld w;
    for (bool b : c.calls) w.sound->Func_Change_Sound(b);
    SCOPED_TRACE(::testing::PrintToString(c.calls));
    EXPECT_EQ(w.sound->SoundOn(), c.on);
    EXPECT_EQ(w.play->mute, !c.on);
    EXPECT_EQ(w.effect->mute, !c.on);
  }
}

TEST(SoundMngTest, PressReleasePressResumesTheSquish) {
  SoundWorld w;
  w.sound->Func_Continue_Or_Pause_Sound(true);
  // 30 frames at 1/60 second are half a second of playing, so the bound of 0.4 below leaves some
  // room.
  w.frames(30);
  w.sound->Func_Continue_Or_Pause_Sound(false);
  double paused = w.play->time();
  EXPECT_GT(paused, 0.4);
  EXPECT_FALSE(w.play->isPlaying());
  w.frames(60);
  EXPECT_DOUBLE_EQ(w.play->time(), paused) << "a paused squish keeps its place";
  w.sound->Func_Continue_Or_Pause_Sound(true);
  EXPECT_TRUE(w.play->isPlaying());
  EXPECT_DOUBLE_EQ(w.play->time(), paused) << "the next press resumes instead of restarting";
  // A second "continue" while playing changes nothing (no restart).
  w.frames(6);
  // About 0.6 seconds have been played by now, so a restart would show as a jump back to 0.
  double now = w.play->time();
  w.sound->Func_Continue_Or_Pause_Sound(true);
  EXPECT_DOUBLE_EQ(w.play->time(), now);
}

TEST(SoundMngTest, ANewSquishSoundStartsFromItsBeginningAndKeepsTheMute) {
  SoundWorld w;
  w.sound->Func_Continue_Or_Pause_Sound(true);
  w.frames(30);
  w.sound->Func_Continue_Or_Pause_Sound(false);
  w.sound->Func_Change_Sound(false);  // muted
  // The source was paused at about half a second. That position belongs to the old clip and must
  // not carry over to the new one, while the mute must.
  w.sound->Func_Change_Audio_Play(3);
  EXPECT_EQ(w.play->clip, w.sound->m_Audiolist_Play[3]);
  EXPECT_FALSE(w.play->isPlaying()) << "choosing does not start it";
  w.sound->Func_Continue_Or_Pause_Sound(true);
  EXPECT_DOUBLE_EQ(w.play->time(), 0.0);
  EXPECT_TRUE(w.play->mute);
  EXPECT_TRUE(w.effect->mute);

  w.sound->Func_Change_Audio_Play(6);  // past the list: ignored
  w.sound->Func_Change_Audio_Play(-1);
  EXPECT_EQ(w.play->clip, w.sound->m_Audiolist_Play[3]);
}

TEST(SoundMngTest, EffectsOverlapAndStopEndsTheSquish) {
  SoundWorld w;
  auto pop = tone("Slime_Out_1", 0.2);
  w.sound->Func_Play_Sound_Effect(pop);
  // Two frames are about 0.03 seconds, so the first 0.2 second tone is still sounding when the
  // second one starts.
  w.frames(2);
  w.sound->Func_Play_Sound_Effect(pop);
  EXPECT_EQ(w.effect->oneShots().size(), 2u);
  w.frames(30);
  EXPECT_TRUE(w.effect->oneShots().empty()) << "one-shots end by themselves";
  w.sound->Func_Play_Sound_Effect(nullptr);  // no clip: nothing
  EXPECT_TRUE(w.effect->oneShots().empty());

  w.sound->Func_Continue_Or_Pause_Sound(true);
  w.frames(10);
  // Stop differs from pause in that it forgets the position: the 10 frames played, about 0.17
  // seconds, are not resumed.
  w.sound->Func_Stop_Sound_Slime();
  EXPECT_FALSE(w.play->isPlaying());
  w.sound->Func_Continue_Or_Pause_Sound(true);
  EXPECT_DOUBLE_EQ(w.play->time(), 0.0) << "after a stop the squish starts over";
}

}  // namespace
