// Every button press clicks: the whole game headless, taps on the home screen's tabs and the
// escape key, watched on the sound manager's effect source; nothing is queued with the sound off.
#include <gtest/gtest.h>

#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"
#include "tests/core/core_fixture.h"

namespace {

struct ClickGame : coretest::CoreWorld {
  game::SoundMng* sound = nullptr;
  std::shared_ptr<eng::AudioClip> click;

  ClickGame() {
    startMain();
    seconds(4.4);  // past the splash
    sound = gameMng().m_soundMng.get();
    click = world.resources().get<eng::AudioClip>("Click");
  }
  int clicksQueued() {
    int n = 0;
    for (const eng::AudioVoice& v : sound->m_Source_SoundEffect.get()->oneShots()) n += v.clip == click;
    return n;
  }
};

TEST(ButtonClickSoundTest, EveryPressQueuesOneClickUnlessTheSoundIsOff) {
  ClickGame g;
  ASSERT_TRUE(g.sound && g.click);
  ASSERT_EQ(g.clicksQueued(), 0);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_DIY");
  EXPECT_EQ(g.clicksQueued(), 1) << "a tab tap clicks once";
  g.frames(60);
  EXPECT_EQ(g.clicksQueued(), 0) << "the click has played out";

  // The settings' back button pressed by escape clicks too (the same press as a tap).
  g.tap("UI/Main_Canvas/Top_Bar/SettingButton");
  g.frames(60);
  ASSERT_EQ(g.clicksQueued(), 0);
  g.world.input().queueKey(eng::Key::Escape, true);
  g.frames(1);
  EXPECT_EQ(g.clicksQueued(), 1) << "escape pressed the back button";
  g.world.input().queueKey(eng::Key::Escape, false);
  g.frames(60);
  EXPECT_FALSE(g.world.find("UI/Setting_UI")->activeSelf()) << "and the settings closed";

  g.sound->Func_Change_Sound(false);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_Gallery");
  EXPECT_EQ(g.clicksQueued(), 0) << "the player's sound off: no click";
  g.sound->Func_Change_Sound(true);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_Shop");
  EXPECT_EQ(g.clicksQueued(), 1);
}

}  // namespace
