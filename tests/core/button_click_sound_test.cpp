// Every button press clicks: the whole game headless, taps on the home screen's tabs and the
// escape key, watched on the sound manager's effect source; nothing is queued with the sound off.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "shell/game_mng.h"
#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

struct ClickGame {
  test_support::TempFolder data;
  std::ostringstream out, err;
  std::unique_ptr<game_app::GameApp> app;
  game::SoundMng* sound = nullptr;
  std::shared_ptr<eng::AudioClip> click;

  ClickGame() {
    game_app::Options o = test_support::headlessGame(data.path());
    app = std::make_unique<game_app::GameApp>(o, out, err);
    EXPECT_TRUE(app->start()) << err.str();
    steps(int(4.4 * 60));  // past the splash
    sound = game::GameMng::Instance(app->world())->m_soundMng.get();
    click = app->world().resources().get<eng::AudioClip>("Click");
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) app->step();
  }
  int clicksQueued() {
    int n = 0;
    for (const eng::AudioVoice& v : sound->m_Source_SoundEffect.get()->oneShots()) n += v.clip == click;
    return n;
  }
  void tap(const std::string& path) {
    eng::GameObject* o = app->world().find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    eng::Vec2 p = eng::ui::screenRect(*o).value().center();
    app->world().input().queuePointerDown(0, p);
    steps(1);
    app->world().input().queuePointerUp(0);
    steps(1);
  }
};

TEST(ButtonClickSoundTest, EveryPressQueuesOneClickUnlessTheSoundIsOff) {
  ClickGame g;
  ASSERT_TRUE(g.sound && g.click);
  ASSERT_EQ(g.clicksQueued(), 0);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_DIY");
  EXPECT_EQ(g.clicksQueued(), 1) << "a tab tap clicks once";
  g.steps(60);
  EXPECT_EQ(g.clicksQueued(), 0) << "the click has played out";

  // The settings' back button pressed by escape clicks too (the same press as a tap).
  g.tap("UI/Main_Canvas/Top_Bar/SettingButton");
  g.steps(60);
  ASSERT_EQ(g.clicksQueued(), 0);
  g.app->world().input().queueKey(eng::Key::Escape, true);
  g.steps(1);
  EXPECT_EQ(g.clicksQueued(), 1) << "escape pressed the back button";
  g.app->world().input().queueKey(eng::Key::Escape, false);
  g.steps(60);
  EXPECT_FALSE(g.app->world().find("UI/Setting_UI")->activeSelf()) << "and the settings closed";

  g.sound->Func_Change_Sound(false);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_Gallery");
  EXPECT_EQ(g.clicksQueued(), 0) << "the player's sound off: no click";
  g.sound->Func_Change_Sound(true);
  g.tap("UI/Main_Canvas/Bottom_Bar/Tab_Shop");
  EXPECT_EQ(g.clicksQueued(), 1);
}

}  // namespace
