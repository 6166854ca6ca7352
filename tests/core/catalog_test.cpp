// The catalog records, the shipped catalogs in assets/, and catalogs that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/catalogs/catalog_media.h"
#include "core/text_util.h"
#include "tests/core/core_fixture.h"

namespace {

using coretest::CoreWorld;

TEST(CatalogRecordsTest, ColourChannelsBecomeFloats) {
  // A default record has all three channels at 255, so passing its fields through the constructor
  // has to give exact white.
  game::ItemColor plain;
  game::ColorData white(plain.m_nameColor, plain.m_id, plain.m_red, plain.m_green, plain.m_blue,
                        plain.m_isLock);
  EXPECT_EQ(white.m_color, eng::Color::white());

  game::ColorData orange("Orange", "orange", 255, 128, 0, true);
  EXPECT_FLOAT_EQ(orange.m_color.r, 1.0f);
  // Channels are divided by 255, not 256: 128 / 255 = 0.50196, and 255 lands exactly on 1.0.
  EXPECT_NEAR(orange.m_color.g, 0.50196f, 1e-5f);
  EXPECT_FLOAT_EQ(orange.m_color.b, 0.0f);
  EXPECT_FLOAT_EQ(orange.m_color.a, 1.0f);
  EXPECT_TRUE(orange.m_isUnlock) << "carries the lock flag as it is";
}

// The set's insert reports false in second when the name is already there, which is how a
// duplicate shows. EXPECT lets the loop go on, so one run lists every repeated name.
template <class Item, class Name>
void expectUniqueNames(const std::vector<Item>& items, Name name) {
  std::set<std::string> seen;
  for (const Item& i : items) EXPECT_TRUE(seen.insert(name(i)).second) << "duplicate name " << name(i);
}

TEST(ShippedCatalogsTest, SlimeTypesCoverEveryUnlockAndResolveTheirMedia) {
  CoreWorld w;
  // The main scene is not started: the loaders need only the world with its assets folder and
  // registered media.
  auto types = game::loadSlimeTypeData(w.world);
  ASSERT_GE(types->dataTypes.size(), 12u);
  std::set<int> kinds;
  std::set<std::string> materials;
  int free = 0, withDecoration = 0;
  for (const game::DataType& t : types->dataTypes) {
    SCOPED_TRACE(t.m_Name);
    EXPECT_EQ(t.m_Name, std::string(game::trimBlanks(t.m_Name))) << "unlock lists hold trimmed names";
    ASSERT_TRUE(t.m_Material);
    ASSERT_TRUE(t.m_Sprite);
    EXPECT_TRUE(t.m_Material->mainTexture);
    // The catalog must hand out the very object registered under that name, so this compares
    // pointers and not contents.
    EXPECT_EQ(w.world.resources().get<eng::Material>(t.m_Material->name), t.m_Material);
    EXPECT_EQ(w.world.resources().get<eng::Sprite>(t.m_Sprite->name), t.m_Sprite);
    materials.insert(t.m_Material->name);
    // In this catalog a false m_isUnlock marks a type that is free from the start. A true one
    // still has to be earned, by the kind of unlock and the price checked in the other branch.
    if (!t.m_isUnlock) {
      ++free;
    } else {
      kinds.insert(int(t.m_slimeUnlockType));
      // A video unlock is paid for by watching, so a price of zero is fine for it. Coin and gem
      // types must cost something, or they would be locked yet free.
      if (t.m_slimeUnlockType != game::SlimeUnlockType::video) {
        EXPECT_GT(t.m_money_Unlock, 0);
      }
    }
    if (t.m_decorationObj) {
      ++withDecoration;
      EXPECT_TRUE(t.m_decorationObj->isTemplate());
    }
  }
  EXPECT_GE(free, 1);
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2})) << "coin, video and gem unlocks";
  // The set drops repeated names, so the sizes match only when no two types share a material name.
  EXPECT_EQ(materials.size(), types->dataTypes.size()) << "each type has its own material";
  EXPECT_GE(withDecoration, 2);
  expectUniqueNames(types->dataTypes, [](auto& t) { return t.m_Name; });
}

TEST(ShippedCatalogsTest, CreatorColoursDecorationsAndTexts) {
  CoreWorld w;
  auto creator = game::loadSlimeType(w.world);
  ASSERT_GE(creator->itemSlimes.size(), 6u);
  for (auto& s : creator->itemSlimes) {
    EXPECT_TRUE(s.sprite && s.m_Texture) << s.m_nameSlime;
    EXPECT_FALSE(s.m_id.empty());
  }

  auto colors = game::loadColorType(w.world);
  ASSERT_GE(colors->itemColors.size(), 16u);
  EXPECT_FALSE(colors->itemColors[0].m_isLock) << "entry 0 is the free no-colour choice";
  int locked = 0;
  for (auto& c : colors->itemColors)
    if (c.m_isLock) {
      ++locked;
      EXPECT_GT(c.m_Money_Unlock, 0) << c.m_nameColor;
    }
  EXPECT_GE(locked, 4);
  expectUniqueNames(colors->itemColors, [](auto& c) { return c.m_nameColor; });

  auto decorations = game::loadDecorationsType(w.world);
  ASSERT_GE(decorations->itemDecorations.size(), 12u);
  ASSERT_TRUE(decorations->itemDecorations[0].sprite);
  EXPECT_EQ(decorations->itemDecorations[0].sprite->name, "1_0");
  EXPECT_FALSE(decorations->itemDecorations[0].m_isLock);
  int white = 0;
  for (auto& d : decorations->itemDecorations) {
    SCOPED_TRACE(d.m_nameDecoration);
    ASSERT_TRUE(d.sprite && d.m_decoration_Texture);
    EXPECT_EQ(w.world.resources().get<eng::Sprite>(d.sprite->name), d.sprite);
    if (d.m_isLock) {
      EXPECT_GT(d.m_money_unlock, 0);
    }
    // The flag counts as 0 or 1, so the sum is the number of recolourable decorations.
    white += d.m_Is_White;
  }
  EXPECT_GE(white, 3);
  expectUniqueNames(decorations->itemDecorations, [](auto& d) { return d.sprite->name; });

  auto texts = game::loadSlimeText(w.world);
  ASSERT_EQ(texts->m_textSlimeTypes.size(), creator->itemSlimes.size()) << "one text set per creator type";
  for (auto& set : texts->m_textSlimeTypes) {
    ASSERT_GE(set.m_slimeText.size(), 10u) << "a walk through the creator uses entries 0 to 9";
    for (auto& e : set.m_slimeText) EXPECT_FALSE(e.m_Text_Top.empty() || e.m_Text_Bot.empty());
  }
}

TEST(ShippedCatalogsTest, RegisteredArtIsUsedAndStandInsAreShared) {
  // The shipped catalogs without the game's painted art: one texture registered, the others
  // named by nobody.
  eng::World world;
  // The order of these steps matters. The folder and the catalog source must be in place before
  // the first load, and tex_marble must be registered before it too, because the catalog is parsed
  // once per world and keeps the textures it resolved then.
  world.resources().setAssetsDir(SLIME_ASSETS_DIR);
  content::installCatalogs(world);
  auto marble = eng::Texture::make("tex_marble", 2, 2);
  world.resources().add("tex_marble", marble);
  auto types = game::loadSlimeTypeData(world);
  int uses = 0;
  std::shared_ptr<eng::Texture> glitter;
  for (auto& t : types->dataTypes) {
    if (t.m_Material->mainTexture->name == "tex_marble") {
      EXPECT_EQ(t.m_Material->mainTexture, marble);
      ++uses;
    }
    if (t.m_Material->mainTexture->name == "tex_glitter") {
      // The first type that uses tex_glitter only records its texture. Later ones must point at
      // the same object, so a name nobody registered still resolves to one shared texture and not
      // to a copy per type.
      if (glitter) {
        EXPECT_EQ(t.m_Material->mainTexture, glitter) << "one stand-in per name";
      }
      glitter = t.m_Material->mainTexture;
    }
  }
  EXPECT_GE(uses, 1);
  EXPECT_TRUE(glitter);
  EXPECT_EQ(game::loadSlimeTypeData(world), types) << "parsed once per world";
}

// A scratch assets folder for catalogs that are not right.
struct ScratchAssets {
  // Owned by this object: emptied and made by the constructor, deleted by the destructor. Declare
  // it before the world that reads from it, so that the world is destroyed first.
  std::filesystem::path dir;
  // The process id keeps test programs running at the same time apart, and the name does so for
  // tests within one process. The folder is cleared first in case an earlier run with the same id
  // left files behind.
  explicit ScratchAssets(const char* name)
      : dir(std::filesystem::temp_directory_path() /
            (std::string("slimetoy_catalogs_") + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ScratchAssets() { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file.
  void write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
  // The whole game reading its assets from this folder: every screen is built on these
  // catalogs (and without the files left out).
  CoreWorld::Setup game() const {
    CoreWorld::Setup s;
    // The path is copied into the callback, so the setup does not depend on this object when the
    // callback runs.
    s.beforeContent = [d = dir](eng::World& w) { w.resources().setAssetsDir(d); };
    return s;
  }
};

// Covers four ways to fail: JSON that is cut off, a list field that is a number, a top level that
// is an array, and files that are absent (DecorationsType and SlimeText are never written). The
// game must still start, with empty lists in place of null catalogs.
TEST(BrokenCatalogsTest, UnreadableCatalogsAreEmptyAndLogged) {
  ScratchAssets assets("unreadable");
  assets.write("ColorType.json", "{ \"itemColors\": [ {\"m_nameColor\": \"Red\"");
  assets.write("SlimeType.json", "{\"itemSlimes\": 5}");
  assets.write("SlimeTypeData.json", "[1, 2, 3]");
  CoreWorld w(assets.game());
  // The capture has to exist before the first load: a catalog is parsed once per world, so its
  // messages would not come a second time.
  eng::log::Capture log;
  w.startMain();
  game::GameDataMng& d = w.data();
  EXPECT_TRUE(d.m_colorType->itemColors.empty());
  EXPECT_TRUE(d.m_list_colorDatas_Default.empty());
  EXPECT_TRUE(d.m_list_slimeDatas_Default.empty());
  EXPECT_TRUE(d.m_list_decorationDatas_Default.empty());
  EXPECT_TRUE(d.m_slimeTypeDatas->dataTypes.empty());
  EXPECT_TRUE(log.contains("catalog 'ColorType': not valid JSON"));
  EXPECT_TRUE(log.contains("catalog 'SlimeType': no \"itemSlimes\" array"));
  EXPECT_TRUE(log.contains("catalog 'SlimeTypeData': no \"dataTypes\" array"));
  EXPECT_TRUE(log.contains("catalog 'DecorationsType' could not be read"));
  EXPECT_TRUE(game::loadSlimeText(w.world)->m_textSlimeTypes.empty());
}

TEST(BrokenCatalogsTest, BadItemsAreSkippedAndTheRestKeepTheirOrder) {
  ScratchAssets assets("items");
  // One bad field drops the whole item. Of these seven, only None (0) and Rose (5) survive: the
  // others have a channel above 255, no name, a bare string for an item, a word for a number and a
  // word for a flag.
  assets.write("ColorType.json", R"({"itemColors": [
      {"m_nameColor": "None"},
      {"m_nameColor": "Hot", "m_red": 300},
      {"m_red": 10},
      "Blue",
      {"m_nameColor": "Teal", "m_green": "lots"},
      {"m_nameColor": "Rose", "m_red": 250, "m_green": 120, "m_blue": 160, "m_isLock": true, "m_Money_Unlock": 90},
      {"m_nameColor": "Ink", "m_isLock": "yes"}
  ]})");
  // A sprite may be a bare name, as in item 0, or an object whose colour can be left out, as in
  // item 4. Dropped are a colour given as a word, a price of -5 and a sprite that is a number.
  assets.write("DecorationsType.json", R"({"itemDecorations": [
      {"m_nameDecoration": "None", "sprite": "1_0"},
      {"m_nameDecoration": "Stars", "sprite": {"name": "1_1", "color": "white"}},
      {"m_nameDecoration": "Moons", "sprite": {"name": "1_2", "color": "#ffffff"}, "m_money_unlock": -5},
      {"m_nameDecoration": "Dots", "sprite": 7},
      {"m_nameDecoration": "Hearts", "sprite": {"name": "1_4"}, "m_Is_White": true}
  ]})");
  // Plain gives its unlock kind as a word and Odd gives a number for its decoration object, so
  // both go. Fine names neither material nor sprite and is still kept, so those two may be left
  // out.
  assets.write("SlimeTypeData.json", R"({"dataTypes": [
      {"m_Name": "Plain", "m_Material": "mat_plain", "m_slimeUnlockType": "coins"},
      {"m_Name": "Odd", "m_slimeUnlockType": 1, "m_decorationObj": 3},
      {"m_Name": "Fine", "m_slimeUnlockType": 2, "m_isUnlock": true, "m_money_Unlock": 9}
  ]})");
  CoreWorld w(assets.game());
  eng::log::Capture log;

  auto colors = game::loadColorType(w.world);
  ASSERT_EQ(colors->itemColors.size(), 2u);
  EXPECT_EQ(colors->itemColors[0].m_nameColor, "None");
  EXPECT_EQ(colors->itemColors[0].m_red, 255) << "channels start at 255";
  EXPECT_EQ(colors->itemColors[1].m_nameColor, "Rose");
  EXPECT_EQ(colors->itemColors[1].m_Money_Unlock, 90);
  // The log numbers items by their place in the file, counted from zero and including skipped
  // ones. Rose is item 5 there but entry 1 in the loaded list.
  EXPECT_TRUE(log.contains("catalog 'ColorType': item 1 skipped: m_red is 300, outside 0..255"));
  EXPECT_TRUE(log.contains("catalog 'ColorType': item 2 skipped: m_nameColor is missing"));
  EXPECT_TRUE(log.contains("catalog 'ColorType': item 3 skipped: not an object"));
  EXPECT_TRUE(log.contains("catalog 'ColorType': item 6 skipped"));

  auto decorations = game::loadDecorationsType(w.world);
  ASSERT_EQ(decorations->itemDecorations.size(), 2u);
  EXPECT_EQ(decorations->itemDecorations[0].sprite->name, "1_0");
  EXPECT_EQ(decorations->itemDecorations[1].m_nameDecoration, "Hearts");
  EXPECT_FALSE(decorations->itemDecorations[0].m_decoration_Texture) << "a texture left out is none";

  auto types = game::loadSlimeTypeData(w.world);
  ASSERT_EQ(types->dataTypes.size(), 1u);
  EXPECT_EQ(types->dataTypes[0].m_Name, "Fine");
  EXPECT_EQ(types->dataTypes[0].m_slimeUnlockType, game::SlimeUnlockType::gem);
}

TEST(BrokenCatalogsTest, TextSetsKeepTheirPlaceWhenBroken) {
  ScratchAssets assets("texts");
  // Within a set a bad entry is dropped and the rest close up, so B moves from place 2 to 1; B
  // also shows that the bottom text may be missing. A broken set instead stays as an empty one.
  // Sets match the creator types one for one, so removing it would shift C from set 2 to set 1 and
  // give the later types the wrong texts.
  assets.write("SlimeText.json", R"({"m_textSlimeTypes": [
      {"m_slimeText": [{"m_Text_Top": "A", "m_Text_Bot": "a"}, {"m_Text_Top": 5}, {"m_Text_Top": "B"}]},
      {"oops": []},
      {"m_slimeText": [{"m_Text_Top": "C", "m_Text_Bot": "c"}]}
  ]})");
  CoreWorld w(assets.game());
  auto texts = game::loadSlimeText(w.world);
  ASSERT_EQ(texts->m_textSlimeTypes.size(), 3u);
  ASSERT_EQ(texts->m_textSlimeTypes[0].m_slimeText.size(), 2u);
  EXPECT_EQ(texts->m_textSlimeTypes[0].m_slimeText[1].m_Text_Top, "B");
  EXPECT_TRUE(texts->m_textSlimeTypes[1].m_slimeText.empty());
  EXPECT_EQ(texts->m_textSlimeTypes[2].m_slimeText[0].m_Text_Top, "C");
}

// With installCatalogs never called, the loader still returns a catalog that can be dereferenced,
// only with nothing in it, and logs the reason.
TEST(BrokenCatalogsTest, NoCatalogSourceGivesEmptyCatalogs) {
  eng::World world;
  eng::log::Capture log;
  EXPECT_TRUE(game::loadColorType(world)->itemColors.empty());
  EXPECT_TRUE(log.contains("no catalog source"));
}

}  // namespace
