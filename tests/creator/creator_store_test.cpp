// Finishing a slime on the creator the DIY list's create cell opens: the naming panel, what
// Play and the close button store and pay, the x2 reward, the picture files and the name filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/store_access.h"
#include "platform/files/data_folder_service.h"
#include "platform/image/jpeg.h"
#include "platform/log/log.h"
#include "platform/paint/paint.h"
#include "tests/creator/creator_fixture.h"

namespace creatortest {
namespace {

namespace fs = std::filesystem;

// Positions in the default colour and decoration lists. kRed and kStars are both 1 but index
// different lists, and 0 is kept for choosing nothing, so a helper can test the index itself to
// see whether anything was chosen.
constexpr size_t kRed = 1;
constexpr size_t kSprinkles = 3;
constexpr size_t kStars = 1;

// Type, push, then the given colour (0: none) and decoration (0: none); ends on the naming
// panel.
void walkToNaming(CreatorWorld& w, size_t color = 0, size_t decoration = 0) {
  w.open();
  w.chooseType();
  w.push();
  w.tapItem(w.canvas().m_Trans_Content_Colors, color);
  // Blending follows only a real choice. Item 0 is still tapped, but it puts nothing on the slime
  // to mix in.
  if (color) w.blend();
  w.tapItem(w.canvas().m_Trans_Content_Decorations, decoration);
  // The stars can be recoloured, so their palette panel has to be confirmed before the blend. Its
  // colours are left untouched, which is why later checks compare against the default palette.
  if (decoration == kStars) w.tap(kCreator + "/Color_Decoration/Panel/OkButton");
  if (decoration) w.blend();
  // A fatal assertion in a helper returns from the helper only. The calling test is marked failed
  // but still runs on from here.
  ASSERT_TRUE(w.shown("Naming"));
}

// OK (with a typed name) or Skip: the end panel opens.
void finishNaming(CreatorWorld& w, const std::string& typed) {
  auto& naming = *w.screen("Naming").getComponent<game::DoneCreateUi>();
  if (!typed.empty()) naming.inputField->typeText(typed);
  // The button follows from the text because the panel shows OK only while the field holds
  // something and Skip only while it is empty.
  w.tap(kCreator + (typed.empty() ? "/Naming/Panel/SkipButton" : "/Naming/Panel/OkButton"));
  ASSERT_TRUE(w.shown("End"));
  ASSERT_FALSE(w.shown("Naming"));
  // The top line heads the end panel, no longer asking for a name.
  EXPECT_EQ(w.topText(), w.entryTop(game::CreateSlimeCanvas::kEndEntry));
}

// Load requests the SDK has seen for the x2 placement.
size_t x2Loads(CreatorWorld& w) {
  // Sums over every ad object made for the placement, so a load counts whether an existing ad or a
  // newly created one asked for it.
  size_t n = 0;
  for (const auto& ad : w.sdk().ads())
    if (ad->adUnitId() == w.adUnits().rewardX2) n += ad->loadRequests().size();
  return n;
}

// A missing key reads as 0, so a check for 0 passes both for a key never written and for a counter
// still at zero.
int stored(CreatorWorld& w, std::string_view key) {
  return game::storeGetInt(w.world, key, 0);
}

TEST(CreatorNaming, ExactlyOneOfOkAndSkipShows) {
  CreatorWorld w;
  w.start();
  walkToNaming(w);
  auto& naming = *w.screen("Naming").getComponent<game::DoneCreateUi>();
  auto shownButtons = [&] {
    // The order is OK first, then Skip, so (false, true) means that only Skip can be pressed.
    return std::pair{naming.m_Button_Oke->gameObject().activeSelf(),
                     naming.m_Button_Skip->gameObject().activeSelf()};
  };
  EXPECT_EQ(shownButtons(), std::pair(false, true));
  EXPECT_EQ(naming.inputField->text(), "");
  naming.inputField->typeText("B");
  EXPECT_EQ(shownButtons(), std::pair(true, false));
  // Removing the single typed letter empties the field again, so the choice of button has to
  // follow each edit and not just the first one.
  naming.inputField->backspace();
  EXPECT_EQ(shownButtons(), std::pair(false, true));
}

TEST(CreatorNaming, TheFieldKeepsSeparatorsOutAndStopsAtSixteen) {
  CreatorWorld w;
  w.start();
  walkToNaming(w);
  auto& field = *w.screen("Naming").getComponent<game::DoneCreateUi>()->inputField;
  // The three separators are dropped as they are typed, leaving 6 characters. Of the 16 letters
  // typed next only 10 fit, a to j, because 6 + 10 reaches the limit of 16.
  field.typeText("Blob%:;by");
  EXPECT_EQ(field.text(), "Blobby");
  field.typeText("abcdefghijklmnop");
  EXPECT_EQ(field.text(), "Blobbyabcdefghij");
}

// Calls the filter directly. Separators go first and the limit applies to what is left:
// "12345678%90abcdefgh" loses its % and then keeps 16 characters, up to f. Cutting before
// filtering would leave only 15, up to e.
TEST(CreatorNaming, NameFilter) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"Blob", "Blob"},
      {"a%b:c;d", "abcd"},
      {"%%%", ""},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"ééééééééééééééééé", "éééééééééééééééé"},  // characters, not bytes
      {"12345678%90abcdefgh", "1234567890abcdef"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::Func_Filter_Name(c.in), c.out) << c.in;
}

TEST(CreatorStore, PlayStoresTheSlimeAndPlaysIt) {
  CreatorWorld w;
  w.start();
  walkToNaming(w, kRed, kSprinkles);
  finishNaming(w, "Blobby");
  w.tap(kCreator + "/End/PlayButton");

  game::DiySimeUI& diy = *w.gameMng().m_diySlime;
  // Fatal on purpose, since indexing an empty list on the next line would be undefined behaviour.
  ASSERT_EQ(diy.m_list_Slime_Save.size(), 1u);
  const game::SlimeDiy& slime = diy.m_list_Slime_Save[0];
  EXPECT_EQ(slime.m_nameSlimeSave, "Blobby");
  EXPECT_EQ(slime.m_color, w.data().m_list_colorDatas_Default[kRed].m_color);
  EXPECT_EQ(slime.m_sprite, w.data().m_list_decorationDatas_Default[kSprinkles].m_sprite);
  // Sprinkles come with no palette of their own choosing, so the palette stays unset; the stars
  // test covers the other case.
  EXPECT_FALSE(slime.m_color_Decoration_List);
  ASSERT_TRUE(slime.m_texture2D);
  EXPECT_EQ(slime.m_texture2D->width, 32);
  // The picture takes the number of slimes created before it, here 0, and the counter then moves
  // on to 1.
  EXPECT_TRUE(fs::exists(w.dataFolder.path() / "0.jpg"));
  EXPECT_EQ(stored(w, "Key_Slime_Created"), 1);
  EXPECT_EQ(stored(w, "Slime_Create"), 1);
  EXPECT_EQ(w.data().m_Number_Coin, 50);
  EXPECT_TRUE(w.active(test_support::kPlay)) << "the new slime is played";

  // The current slime now wears the picture, tiled 3 x 3, in the slime's colour.
  eng::GameObject& sphere = *w.gameMng().m_slimeSellect->m_Slime_Sphere;
  const auto& material = sphere.getComponent<eng::MeshRenderer>()->sharedMaterial;
  ASSERT_TRUE(material);
  // Compares the texture objects and not their pixels: the played slime must share the very
  // picture held in the stored entry.
  EXPECT_EQ(material->mainTexture, slime.m_texture2D);
  EXPECT_EQ(material->textureScale, eng::Vec2(3, 3));
  EXPECT_EQ(material->color, slime.m_color);
  EXPECT_FALSE(w.gameMng().m_Is_Create);
  EXPECT_FALSE(w.stageObject().activeSelf());
  // Leaving the stage put the model's own texture back and switched painting off.
  EXPECT_FALSE(w.model().getComponent<eng::PaintableTexture>());
  // The model is used again on the next visit, so neither the paint texture nor active painting
  // may outlive this one.
  EXPECT_FALSE(w.model().getComponent<eng::Paintable>()->paints());
}

TEST(CreatorStore, ARecolouredDecorationStoresItsPalette) {
  CreatorWorld w;
  w.start();
  walkToNaming(w, 0, kStars);
  finishNaming(w, "");
  w.tap(kCreator + "/End/PlayButton");
  // The checked at() throws when nothing was stored, which fails the test instead of reading past
  // the end.
  const game::SlimeDiy& slime = w.gameMng().m_diySlime->m_list_Slime_Save.at(0);
  ASSERT_TRUE(slime.m_color_Decoration_List);
  EXPECT_EQ(slime.m_color_Decoration_List->m_color_1, w.defaultPalette().m_Color_1);
  EXPECT_EQ(slime.m_color_Decoration_List->m_color_2, w.defaultPalette().m_Color_2);
  EXPECT_EQ(slime.m_color_Decoration_List->m_color_3, w.defaultPalette().m_Color_3);
  EXPECT_EQ(slime.m_color, eng::Color::white());  // no colour chosen
}

TEST(CreatorStore, NoDecorationAndASkippedNameStoreNoneAndAnEmptyName) {
  CreatorWorld w;
  w.start();
  walkToNaming(w);
  finishNaming(w, "");
  w.tap(kCreator + "/End/PlayButton");
  const game::SlimeDiy& slime = w.gameMng().m_diySlime->m_list_Slime_Save.at(0);
  EXPECT_EQ(slime.m_nameSlimeSave, "");
  EXPECT_FALSE(slime.m_sprite);
  // The canvas marks a missing decoration with the word "None", while the stored slime simply has
  // no sprite.
  EXPECT_EQ(w.canvas().m_nameDecoration, "None");
}

TEST(CreatorStore, AWatchedX2AdPaysOneHundredAndFiftyInAll) {
  CreatorWorld w;
  w.start();
  w.initializeAds();
  // The ad has to be loaded before the creator opens, because the button is hidden when none is
  // ready.
  w.loadAd(w.adUnits().rewardX2);
  walkToNaming(w);
  finishNaming(w, "");
  ASSERT_TRUE(w.shown("End/Reward/X2Button"));
  w.tap(kCreator + "/End/Reward/X2Button");
  w.watchAd(w.adUnits().rewardX2);
  // The reward comes in two parts. Watching the ad pays 50 straight away, and the label then
  // promises 100 for leaving, so Play brings the balance from 50 to 150.
  EXPECT_EQ(w.data().m_Number_Coin, 50);  // paid at once
  EXPECT_EQ(w.screenText("End/Reward/RewardLabel"), "100");
  EXPECT_TRUE(w.shown("End/Reward/X2Button"));
  w.tap(kCreator + "/End/PlayButton");
  EXPECT_EQ(w.data().m_Number_Coin, 150);
}

TEST(CreatorStore, WithoutALoadedAdTheX2ButtonHidesAndALoadStarts) {
  CreatorWorld w;
  w.start();
  w.initializeAds();
  // Counted after the SDK is initialised, so that loads started by the initialisation are not
  // mistaken for the one that opening the creator starts.
  const size_t loadsBefore = x2Loads(w);
  w.open();
  EXPECT_FALSE(w.shown("End/Reward/X2Button"));
  EXPECT_GT(x2Loads(w), loadsBefore);
}

TEST(CreatorStore, ClosingBeforeTheEndPanelStoresAndPaysNothing) {
  enum class Step { Type, Push, Colour, Naming };
  for (Step step : {Step::Type, Step::Push, Step::Colour, Step::Naming}) {
    SCOPED_TRACE(int(step));
    // Each step gets a fresh world, so nothing stored or paid in one round can hide a failure in
    // the next.
    CreatorWorld w;
    w.start();
    // A balance other than zero lets the check below tell an untouched purse from one that was
    // reset as well as from one that was paid.
    w.data().Func_Add_Coin_Or_Gem(true, 20);
    if (step == Step::Naming) {
      // The naming panel covers the close button; the back key still reaches it.
      walkToNaming(w);
      w.screen("Naming").getComponent<game::DoneCreateUi>()->inputField->typeText("Blob");
      w.world.input().queueKey(eng::Key::Escape, true);
      w.frame();
      w.world.input().queueKey(eng::Key::Escape, false);
    } else {
      w.open();
      // The steps build on each other: Type closes right after opening, Push closes after holding
      // for 1.0, and Colour closes after the whole push.
      if (step != Step::Type) w.chooseType();
      if (step == Step::Colour) w.push();
      if (step == Step::Push) w.hold(1.0);
      w.tap(kCreator + "/Top_Bar/CloseButton");
    }
    // These frames also deliver the release of the back key queued above.
    w.frames(2);
    EXPECT_TRUE(w.gameMng().m_diySlime->m_list_Slime_Save.empty());
    EXPECT_FALSE(fs::exists(w.dataFolder.path() / "0.jpg"));
    EXPECT_EQ(stored(w, "Slime_Create"), 0);
    EXPECT_EQ(stored(w, "Key_Slime_Created"), 0);
    EXPECT_EQ(w.data().m_Number_Coin, 20);
    EXPECT_TRUE(w.at("UI/Main_Canvas").activeSelf());
    EXPECT_FALSE(w.gameMng().m_Is_Create);
    EXPECT_FALSE(w.stageObject().activeSelf());
  }
}

TEST(CreatorStore, ClosingAfterTheEndPanelStoresLikePlayButKeepsTheCurrentSlime) {
  CreatorWorld w;
  w.start();
  eng::GameObject& sphere = *w.gameMng().m_slimeSellect->m_Slime_Sphere;
  // Keeps the material itself, so the comparison at the end shows that the same object is still
  // worn and not an equal copy.
  const auto before = sphere.getComponent<eng::MeshRenderer>()->sharedMaterial;
  walkToNaming(w, kRed, 0);
  finishNaming(w, "Blob");
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.frames(2);
  ASSERT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save.size(), 1u);
  EXPECT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save[0].m_nameSlimeSave, "Blob");
  EXPECT_TRUE(fs::exists(w.dataFolder.path() / "0.jpg"));
  EXPECT_EQ(stored(w, "Slime_Create"), 1);
  EXPECT_EQ(stored(w, "Key_Slime_Created"), 1);
  EXPECT_EQ(w.data().m_Number_Coin, 50);
  EXPECT_EQ(sphere.getComponent<eng::MeshRenderer>()->sharedMaterial, before);
  EXPECT_TRUE(w.at("UI/Main_Canvas").activeSelf());
  EXPECT_FALSE(w.gameMng().m_Is_Create);
}

TEST(CreatorStore, PicturesAreNumberedByCreationWhateverTheNames) {
  CreatorWorld w;
  w.start();
  // Plants a file that is not a picture under the first number. Numbering must come from the
  // stored counter, so this file is overwritten and not skipped.
  std::ofstream(w.dataFolder.path() / "0.jpg") << "left over from a restored backup";
  for (int k = 0; k < 5; ++k) {
    walkToNaming(w);
    // Rounds 0, 2 and 4 have no name and rounds 1 and 3 share one, so file names taken from slime
    // names would collide.
    finishNaming(w, k % 2 ? "Same" : "");
    w.tap(kCreator + "/Top_Bar/CloseButton");
    w.frames(2);
  }
  for (int k = 0; k < 5; ++k) {
    // Decoding the file proves more than its existence would, since the planted text would not
    // read as a JPEG.
    auto picture = eng::readJpegFile(w.dataFolder.path() / (std::to_string(k) + ".jpg"));
    ASSERT_TRUE(picture) << k << ".jpg";  // 0.jpg replaced by a real picture
    EXPECT_EQ(picture->width, 32);
  }
  EXPECT_FALSE(fs::exists(w.dataFolder.path() / "5.jpg"));
  EXPECT_EQ(stored(w, "Key_Slime_Created"), 5);
  EXPECT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save.size(), 5u);
}

TEST(CreatorStore, AFailedPictureWriteIsLoggedAndTheSlimeIsStillStored) {
  CreatorWorld w;
  w.start();
  const fs::path blocker = w.dataFolder.path() / "blocker";
  std::ofstream(blocker) << "a file where the data folder should be";
  // The data folder now points at a plain file, so no picture can be created beneath it. The swap
  // has to come before Play, which is when the picture is written.
  w.world.services().set<eng::DataFolder>(std::make_unique<eng::DataFolder>(eng::DataFolder{blocker}));
  walkToNaming(w);
  finishNaming(w, "");
  eng::log::Capture log;
  w.tap(kCreator + "/End/PlayButton");
  EXPECT_TRUE(log.contains("Failed To Save Data to: "));
  EXPECT_TRUE(log.contains("Error: "));
  ASSERT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save.size(), 1u);
  EXPECT_TRUE(w.gameMng().m_diySlime->m_list_Slime_Save[0].m_texture2D);
  // The counter and the coins advance even though no file was written, and the picture stays
  // available in memory.
  EXPECT_EQ(stored(w, "Key_Slime_Created"), 1);
  EXPECT_EQ(w.data().m_Number_Coin, 50);
}

TEST(CreatorStore, ASecondTapWhileTheScreenLeavesStoresNothingMore) {
  CreatorWorld w;
  w.start();
  walkToNaming(w);
  finishNaming(w, "Blob");
  w.tap(kCreator + "/End/PlayButton");
  // Play has already stored the slime, but both buttons can still be reached during the fade.
  // Without a guard each click would store and pay again.
  w.click("End/PlayButton");       // the screen is still fading out
  w.click("Top_Bar/CloseButton");  // and the end panel still shows
  EXPECT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save.size(), 1u);
  EXPECT_EQ(stored(w, "Key_Slime_Created"), 1);
  EXPECT_EQ(w.data().m_Number_Coin, 50);
  // The next visit (back home from the play screen once the creator has gone) leaves normally
  // again.
  ASSERT_GE(w.framesUntil([&] { return !w.active(kCreator); }), 0);
  w.tap(test_support::kPlay + "/Top_Bar/BackButton");
  walkToNaming(w);
  finishNaming(w, "");
  w.tap(kCreator + "/Top_Bar/CloseButton");
  // A second entry shows that the guard against repeated taps is lifted for the new visit.
  EXPECT_EQ(w.gameMng().m_diySlime->m_list_Slime_Save.size(), 2u);
}

}  // namespace
}  // namespace creatortest
