// The game's sounds as a player hears them: a click for every button tap (written to a file by
// SDL's disk sound driver in a real window run), a pickup sound for every collected topping, and
// the home screen's music with the settings' switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "play/object_topping.h"
#include "shell/game_mng.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace {

game::SoundMng& soundOf(test_support::GameWorld& w) {
  return *w.gameMng().m_soundMng;
}

bool musicPlaying(test_support::GameWorld& w) {
  const eng::AudioSource* music = soundOf(w).m_Source_Music.get();
  return music && music->isPlaying();
}

TEST(GameSound, TheHomeScreensMusicPlaysAtHomeAndTheSettingsSwitchKeepsItOff) {
  test_support::GameWorld w;
  w.startHome();
  w.frames(5);
  EXPECT_TRUE(musicPlaying(w)) << "the music plays on the home screen";
  w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
  w.frames(30);
  EXPECT_FALSE(musicPlaying(w)) << "and rests while the slime is played";
  w.tap(test_support::kPlay + "/Top_Bar/BackButton");
  w.frames(30);
  EXPECT_TRUE(musicPlaying(w)) << "back home, the tune goes on";

  w.tap(test_support::kHome + "/Top_Bar/SettingButton");
  w.frames(30);
  EXPECT_EQ(w.text("UI/Setting_UI/Panel/MusicButton/Text"), "Music: On");
  w.tap("UI/Setting_UI/Panel/MusicButton");
  EXPECT_FALSE(musicPlaying(w));
  EXPECT_EQ(w.text("UI/Setting_UI/Panel/MusicButton/Text"), "Music: Off");
  EXPECT_EQ(w.store.getInt("Music_On", -1), 0) << "the choice is kept";

  // The next start keeps it off.
  test_support::GameWorld::Setup quiet;
  quiet.beforeContent = [](eng::World& world) {
    world.services().require<eng::KeyValueStore>().setInt("Music_On", 0);
  };
  test_support::GameWorld next(quiet);
  next.startHome();
  next.frames(5);
  EXPECT_FALSE(musicPlaying(next));
}

TEST(GameSound, EveryCollectedToppingSoundsItsPickup) {
  test_support::GameWorld w;
  w.startHome();
  w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
  w.frames(3);
  w.holdAt({540, 1110}, 3.5);  // toppings fall (no video is loaded: all are plain)
  w.frames(10);
  game::SoundMng& sound = soundOf(w);
  eng::GameObject& holder = w.at("Content_3D_Gold_Gem");
  auto shown = [&] {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < holder.childCount(); ++i)
      if (holder.child(i)->activeSelf()) out.push_back(holder.child(i));
    return out;
  };
  int collected = 0;
  for (std::vector<eng::GameObject*> before = shown(); !before.empty(); before = shown()) {
    uint64_t newest = 0;
    for (const eng::AudioVoice& v : sound.m_Source_SoundEffect->oneShots()) newest = std::max(newest, v.id);
    w.tap(*before.front());
    eng::GameObject* taken = nullptr;  // the topping the finger reached (toppings may overlap)
    for (eng::GameObject* t : before)
      if (!t->activeSelf()) taken = t;
    ASSERT_NE(taken, nullptr) << "a tap on a topping collects one";
    ++collected;
    const bool gold = taken->getComponent<game::ObjectTopping>()->isGold();
    int pickups = 0;  // started by this tap
    for (const eng::AudioVoice& v : sound.m_Source_SoundEffect->oneShots())
      if (v.id > newest) {
        EXPECT_EQ(v.clip, gold ? sound.m_ClipCoin_Pickup : sound.m_ClipGem_Pickup);
        ++pickups;
      }
    EXPECT_EQ(pickups, 1) << "one pickup sound for topping " << collected;
  }
  EXPECT_GE(collected, 2) << "toppings fell and were collected";
}

// Bursts of sound in a 16-bit stereo stream: runs above `threshold` at least `gap` samples apart.
int countBursts(const std::vector<int16_t>& stereo, int threshold, size_t gap) {
  int bursts = 0;
  size_t quietSince = gap;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const bool loud = std::abs(int(stereo[i])) > threshold || std::abs(int(stereo[i + 1])) > threshold;
    if (loud) {
      if (quietSince >= gap) ++bursts;
      quietSince = 0;
    } else {
      ++quietSince;
    }
  }
  return bursts;
}

TEST(GameSound, EveryButtonTapClicksInTheWindowsSoundOutput) {
  slime_test::useHeadlessDrivers();
  slime_test::keepGlDriverLoaded();
  eng::log::setQuiet(true);
  test_support::TempFolder dir;
  const std::filesystem::path wav = dir / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", wav.c_str(), 1);
  // The music off, so the output holds the clicks alone.
  std::filesystem::create_directories(dir / "data");
  eng::SqliteStore(dir / "data").setInt("Music_On", 0);
  const std::vector<std::string> taps = {
      "UI/Main_Canvas/Bottom_Bar/Tab_DIY",          "UI/Main_Canvas/Bottom_Bar/Tab_Shop",
      "UI/Main_Canvas/Bottom_Bar/Tab_Achievements", "UI/Main_Canvas/Bottom_Bar/Tab_Gallery",
      "UI/Main_Canvas/Bottom_Bar/Tab_Shop",         "UI/Main_Canvas/Bottom_Bar/Tab_DIY",
      "UI/Main_Canvas/Bottom_Bar/Tab_Gallery"};
  {
    game_app::Options o;
    o.seed = 1;
    o.width = 540;
    o.height = 1110;
    o.dataDir = dir / "data";
    std::ostringstream out, err;
    game_app::GameApp app(o, out, err);
    if (!app.start()) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      GTEST_SKIP() << "no window here: " << err.str();
    }
    game_app::ScriptRunner runner(app, out);
    auto play = [&](const std::string& line) {
      auto parsed = game_app::parseScript(line);
      ASSERT_FALSE(parsed.error);
      ASSERT_FALSE(runner.run(parsed.commands)) << line;
    };
    play("wait 4.4");

    // Each tap in its own stretch of real time, with long frames between, as a slow device has.
    for (const std::string& tap : taps) {
      play("tap " + tap);
      // Long frames while the click sounds, then quiet until the device has played every
      // channel out (so clicks stay apart in the output however busy the machine is).
      for (int f = 0; f < 3; ++f) app.world().runFrame(0.1);
      for (int wait = 0; wait < 400 && Mix_Playing(-1) > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // ... and until the driver has written a tenth of a second of silence after it.
      std::error_code ec;
      const auto written = std::filesystem::file_size(wav, ec);
      for (int wait = 0; wait < 400; ++wait) {
        if (std::filesystem::file_size(wav, ec) >= written + 2 * 17640 + 4096) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(wav, std::ios::binary);
  ASSERT_TRUE(in) << "the disk driver wrote no file";
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  // 44.1 kHz: bursts at least 50 ms apart.
  EXPECT_EQ(countBursts(samples, 1500, 2205), int(taps.size())) << "one click per tap, every tap";
}

}  // namespace
