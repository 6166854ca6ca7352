// The creator's player scripts, as `slimetoy --headless --script` runs them, on one data folder
// kept between runs: a whole creation from an empty folder (its picture file and stored records),
// then the new slime's card in the DIY list on the next start; a plain slime (no colour, no
// decoration, no name) the same way.
// With the picture path taken by a folder, saving the picture fails with the two warnings while
// the slime is still stored, listed and playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "core/game_mng_base.h"
#include "platform/image/jpeg.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui.h"
#include "saved/diy_sime_ui.h"
#include "saved/slime_diy.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kPaintSize = 256;  // the painter's texture, kept small so the runs stay quick
constexpr const char* kCard =
    "UI/Main_Canvas/Content_Layout/DIY/Scroll View/Viewport/Content/Row_0/Item_Diy_1/Card";

// Every warning logged while it lives.
class Warnings {
 public:
  Warnings() {
    id_ = eng::log::addSink([this](eng::log::Level level, std::string_view line) {
      std::lock_guard lock(mutex_);
      if (level == eng::log::Level::Warning) lines_.emplace_back(line);
    });
  }
  ~Warnings() { eng::log::removeSink(id_); }
  std::vector<std::string> startingWith(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const std::string& l : lines_)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class CreatorScriptTest : public ::testing::Test {
 protected:
  // Runs one script on the shared data folder in a fresh game; `inspect` looks at the game
  // after the script's last line.
  void run(const char* script, const std::function<void(eng::World&)>& inspect = {}) {
    runFile(test_support::scriptPath(script), inspect);
  }
  void runFile(const std::filesystem::path& file, const std::function<void(eng::World&)>& inspect = {}) {
    game_app::Options o = test_support::headlessGame(data.path());
    o.ads = eng::AdFillMode::NoFill;
    o.settings = {"paint_texture_size=" + std::to_string(kPaintSize)};
    std::ostringstream out, err;
    game_app::GameApp app(o, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    ASSERT_EQ(game_app::runScriptFile(file, app, out, err), 0) << file << ": " << err.str();
    if (inspect) inspect(app.world());
  }

  std::string stored(const char* key) { return eng::SqliteStore(data.path()).getText(key, "<none>"); }
  int storedInt(const char* key) { return eng::SqliteStore(data.path()).getInt(key, -1); }

  test_support::TempFolder data;
};

TEST_F(CreatorScriptTest, MakesASlimeThenListsItAndPlaysItOnTheNextStart) {
  run("creator.script", [](eng::World& world) {
    // Finishing the creation set off the confetti; it is still falling as the slime is played.
    eng::GameObject* confetti = world.find("Confetti");
    ASSERT_NE(confetti, nullptr);
    auto* particles = confetti->getComponent<eng::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 100);
  });
  // The picture: a JPEG of the painter's texture, named after the creation number.
  std::optional<eng::Texture> picture = eng::readJpegFile(data.path() / "0.jpg");
  ASSERT_TRUE(picture) << "0.jpg must be a readable JPEG";
  EXPECT_EQ(picture->width, kPaintSize);
  EXPECT_EQ(picture->height, kPaintSize);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "1.jpg"));
  // The records: the name, the chosen red, the star decoration with the third palette.
  EXPECT_EQ(stored("DIY_Slime_Save"), "Bubbly");
  EXPECT_EQ(stored("DIY_Slime_Color_Save"), "1,0.3137255,0.3137255");
  EXPECT_EQ(stored("DIY_Slime_Topping_And_Color"),
            "1_1:0.9764706&0.6901961&0.2235294|0.227451&0.7098039&0.2901961|0.9215686&0.1176471&0.4745098|;");
  EXPECT_EQ(storedInt("Key_Slime_Created"), 1);
  EXPECT_EQ(storedInt("Slime_Create"), 1);
  EXPECT_EQ(storedInt("Key_Coin"), 50);

  // The next start lists it with its picture; tapping the card plays it.
  run("creator_card.script", [](eng::World& world) {
    eng::GameObject* image = world.find(std::string(kCard) + "/Picture/Image");
    ASSERT_NE(image, nullptr);
    auto* raw = image->getComponent<eng::RawImage>();
    ASSERT_TRUE(raw && raw->texture) << "the card shows the saved picture";
    EXPECT_EQ(raw->texture->width, kPaintSize);
  });
}

// No colour, no decoration, no name: the script checks the stored records ("None:;" for the
// decoration) and the card. The next start reads the record back without a decoration.
TEST_F(CreatorScriptTest, APlainSlimeIsStoredAndListedWithoutColourOrDecoration) {
  run("creator_plain.script");
  ASSERT_TRUE(eng::readJpegFile(data.path() / "0.jpg")) << "0.jpg must be a readable JPEG";

  test_support::TempFolder scripts;
  std::ofstream(scripts.path() / "start.script") << "wait 4.2\n";
  runFile(scripts.path() / "start.script", [](eng::World& world) {
    auto* diy = game::GameMngBase::Instance(world)->m_diySlime.get();
    ASSERT_NE(diy, nullptr);
    ASSERT_EQ(diy->m_list_Slime_Save.size(), 1u);
    const game::SlimeDiy& slime = diy->m_list_Slime_Save[0];
    EXPECT_EQ(slime.m_nameSlimeSave, "");
    EXPECT_EQ(slime.m_color, eng::Color::white());
    EXPECT_FALSE(slime.m_sprite);
    EXPECT_FALSE(slime.m_color_Decoration_List);
  });
}

TEST_F(CreatorScriptTest, APictureThatCannotBeWrittenIsOnlyLoggedAndTheSlimeIsStillListedAndPlayable) {
  // A folder already holds the picture's name, so the file cannot be written (permissions would
  // not stop a test run as root).
  std::filesystem::create_directories(data.path() / "0.jpg");
  Warnings warnings;
  run("creator.script");

  std::vector<std::string> failed = warnings.startingWith("Failed To Save Data to: ");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("0.jpg"), std::string::npos) << failed[0];
  EXPECT_EQ(failed[0].find('/'), std::string::npos) << "the path is logged with \\ for /: " << failed[0];
  EXPECT_EQ(warnings.startingWith("Error: ").size(), 1u);
  EXPECT_EQ(stored("DIY_Slime_Save"), "Bubbly");
  EXPECT_EQ(storedInt("Key_Slime_Created"), 1);

  run("creator_card.script");
}

}  // namespace
