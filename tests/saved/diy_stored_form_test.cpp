// The stored form of the DIY slimes: the two-creation example character for character and
// loaded back, the number format in any locale, and damaged stored values that load without
// losing a slime that can be read.
#include "saved/diy_stored_form.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/store/memory_store.h"
#include "saved/diy_sime_ui.h"

namespace {

using game::Color_Decoration_List;
using game::DiyStoredRecord;

// Checks the three texts that hold the created slimes, both as the list component writes them and
// as the parser reads them back. Names and colours are joined with a percent sign and decorations
// are closed by a semicolon, so a slime is found by its position in all three. The first test
// drives the component against a memory store, the next two cover single numbers, and a table
// feeds damaged texts straight to the parser. White, defined here, is the colour expected wherever
// a stored one is missing or unreadable.
const eng::Color kWhite{1, 1, 1, 1};

TEST(DiyStoredForm, TwoCreationsAreStoredCharacterForCharacterAndLoadBack) {
  eng::World world;
  auto& store = static_cast<eng::MemoryStore&>(
      world.services().set<eng::KeyValueStore>(std::make_unique<eng::MemoryStore>()));
  auto& diy = world.createObject("DIY").addComponent<game::DiySimeUI>();
  auto texts = [&] {
    return std::vector<std::string>{store.getText("DIY_Slime_Save", ""),
                                    store.getText("DIY_Slime_Color_Save", ""),
                                    store.getText("DIY_Slime_Topping_And_Color", "")};
  };

  // Slime 1: named Blob, colour (1, 0.5, 0), no decoration.
  diy.Func_Save_Data("None", nullptr);
  // The count is raised by the test itself, between saving the decoration and adding the slime.
  // The decoration text is thus written before the name and colour that belong to it.
  store.setInt("Key_Slime_Created", 1);
  diy.Func_Add_New_Slime("Blob", nullptr, {1, 0.5f, 0, 1}, nullptr, nullptr);
  // A lone colour has no comma after its last component; one appears only when another colour
  // follows.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Blob", "1,0.5,0", "None:;"}));

  // Slime 2: no name, colour (0, 0, 1), heart recoloured red, green, blue.
  auto heart = std::make_shared<eng::Sprite>();
  heart->name = "heart";
  const Color_Decoration_List rgb({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
  diy.Func_Save_Data("heart", &rgb);
  store.setInt("Key_Slime_Created", 2);
  diy.Func_Add_New_Slime("", nullptr, {0, 0, 1, 1}, heart, &rgb);
  // The second save rewrites the first slime's "None:" as an empty entry. The nameless slime still
  // leaves its percent sign, so "Blob%" means two names, the second empty. The first colour now
  // ends in a comma before the percent sign, which the parser has to accept.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Blob%", "1,0.5,0,%0,0,1", ";heart:1&0&0|0&1&0|0&0&1|;"}));

  game::DiyLoadResult loaded = game::parseDiyStoredForm(texts()[0], texts()[1], texts()[2], 2);
  EXPECT_TRUE(loaded.problems.empty());
  ASSERT_EQ(loaded.records.size(), 2u);
  EXPECT_EQ(loaded.records[0].name, "Blob");
  EXPECT_EQ(loaded.records[0].color, (eng::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(loaded.records[0].decoration, "");
  EXPECT_FALSE(loaded.records[0].decorationColors);
  EXPECT_EQ(loaded.records[1].name, "");
  EXPECT_EQ(loaded.records[1].color, (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(loaded.records[1].decoration, "heart");
  ASSERT_TRUE(loaded.records[1].decorationColors);
  EXPECT_EQ(loaded.records[1].decorationColors->m_color_1, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(loaded.records[1].decorationColors->m_color_2, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(loaded.records[1].decorationColors->m_color_3, (eng::Color{0, 0, 1, 1}));

  // "None:;" (just written) and ";" (rewritten) both read back as no decoration.
  EXPECT_EQ(game::parseDiyStoredForm("Blob", "1,0.5,0", "None:;", 1).records[0].decoration, "None");
  // The two forms give different records: the parser passes the word None through as a name, while
  // an empty entry gives an empty string. Code that uses the records has to handle both.
  EXPECT_EQ(game::parseDiyStoredForm("Blob", "1,0.5,0", ";", 1).records[0].decoration, "");
}

// Streams of the program's locale write decimals with a comma.
struct CommaDecimals : std::numpunct<char> {
  // Standard streams ask this facet for the decimal sign. A comma would be ruinous here because it
  // also separates components: 0.5 written as 0,5 would read as two pieces.
  char do_decimal_point() const override { return ','; }
};

TEST(DiyStoredForm, NumbersUseTheShortestFormAndAPointInEveryLocale) {
  // The locale owns the new facet and deletes it. A locale built this way has no name, so making
  // it global leaves the C library's locale alone, which is why setlocale is called as well.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // And the C library too, when this machine has a comma-decimal locale installed.
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because later setlocale calls may overwrite the string behind the pointer.
  const std::string saved = before ? before : "C";
  bool commaLocale = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_ALL, name)) {
      commaLocale = true;
      break;
    }
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1, "1"},        {0, "0"},        {0.5f, "0.5"}, {0.9215686f, "0.9215686"}, {1.0f / 3, "0.3333333"},
      {0.25f, "0.25"}, {1e-8f, "1e-08"}};
  for (const Case& c : cases) {
    // The expected texts match seven significant digits with trailing zeros dropped: a third gives
    // 0.3333333, and very small values switch to an exponent of at least two digits, as in 1e-08.
    EXPECT_EQ(game::formatDiyComponent(c.value), c.text);
    // Seven digits bring every component back to within one part in ten million.
    EXPECT_NEAR(game::parseDiyComponent(c.text).value_or(-1), c.value, 1e-7) << c.text;
  }
  // Alpha is not stored: each colour gives three components, and only the one before a percent
  // sign keeps a trailing comma.
  EXPECT_EQ(game::diyColorsText({{0.5f, 0.25f, 1, 1}, {0.125f, 0, 0.75f, 1}}), "0.5,0.25,1,%0.125,0,0.75");
  // Both locales are process-wide, so they are put back before other tests run. The checks above
  // are expectations, which do not return early, so this point is reached even when one fails.
  std::setlocale(LC_ALL, saved.c_str());
  std::locale::global(previous);
  if (!commaLocale) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked in the current one";
}

TEST(DiyStoredForm, ComponentTextsThatAreNotOneNumberAreRefused) {
  // Blanks around the number, an exponent in either case, a missing leading zero and a single plus
  // sign are accepted.
  EXPECT_EQ(game::parseDiyComponent(" 0.5 "), 0.5f);
  EXPECT_EQ(game::parseDiyComponent("5E-1"), 0.5f);
  EXPECT_EQ(game::parseDiyComponent(".5"), 0.5f);
  EXPECT_EQ(game::parseDiyComponent("+1"), 1.0f);
  // The whole text must be one plain decimal number. C's strtof would take "nan", "inf" and
  // "0x1p-1", and would stop quietly at the second point of "1.5.2"; all of these must be refused.
  for (const char* bad : {"", "  ", "abc", "0,5", "1.5.2", "1 2", "nan", "inf", "0x1p-1", "1e", "++1"})
    EXPECT_FALSE(game::parseDiyComponent(bad)) << '"' << bad << '"';
}

// The last field says only whether a set of three decoration colours was read, not which colours
// they are.
struct Expected {
  std::string name;
  eng::Color color;
  std::string decoration;
  bool colours;
};

struct DamagedCase {
  const char* what;
  const char* names;
  const char* colors;
  const char* toppings;
  // The stored count is a lower bound on the slimes returned. Past it, a slime needs both a name
  // and a colour: three of each with a count of 1 load as three, but "A%B" with a single colour
  // loads as one.
  int count;
  std::vector<Expected> records;
  bool problem;  // the loader says something was repaired
};

// The texts carry no alpha, so "1,0,0" has to come back with alpha 1 to equal kRed.
const eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class DiyDamagedStore : public testing::TestWithParam<DamagedCase> {};

TEST_P(DiyDamagedStore, LoadsEveryReadableSlime) {
  const DamagedCase& c = GetParam();
  // Damage stays within the part it touches. In "heart:1&0&0|0&1;star" the colour list is
  // incomplete, so heart loads without colours, and star is still read although it lacks both
  // colon and semicolon. Likewise "1,0,%0,1,0" turns the first slime white and leaves the second
  // green.
  game::DiyLoadResult loaded = game::parseDiyStoredForm(c.names, c.colors, c.toppings, c.count);
  // A wrong size ends the test here, since the loop indexes the loaded records by the expected
  // length.
  ASSERT_EQ(loaded.records.size(), c.records.size());
  for (size_t i = 0; i < c.records.size(); ++i) {
    const DiyStoredRecord& got = loaded.records[i];
    const Expected& want = c.records[i];
    EXPECT_EQ(got.name, want.name) << "slime " << i;
    EXPECT_EQ(got.color, want.color) << "slime " << i;
    EXPECT_EQ(got.decoration, want.decoration) << "slime " << i;
    EXPECT_EQ(bool(got.decorationColors), want.colours) << "slime " << i;
  }
  // Not every mismatch counts as a problem. A decoration one place past the last slime is what an
  // interrupted creation leaves behind, so it is dropped without a report, whereas filling in a
  // missing name or colour is reported.
  EXPECT_EQ(!loaded.problems.empty(), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiyDamagedStore,
    testing::Values(
        DamagedCase{"nothing stored", "", "", "", 0, {}, false},
        DamagedCase{"one slime without a name", "", "0,0,1", ";", 1, {{"", kBlue, "", false}}, false},
        DamagedCase{"names with blanks",
                    "  my slime %x",
                    "1,0,0,%0,1,0",
                    ";;",
                    2,
                    {{"  my slime ", kRed, "", false}, {"x", kGreen, "", false}},
                    false},
        DamagedCase{"lists shorter than the count",
                    "A",
                    "1,0,0",
                    ";",
                    3,
                    {{"A", kRed, "", false}, {"", kWhite, "", false}, {"", kWhite, "", false}},
                    true},
        DamagedCase{"nothing stored for a count of two",
                    "",
                    "",
                    "",
                    2,
                    {{"", kWhite, "", false}, {"", kWhite, "", false}},
                    true},
        DamagedCase{"names and colours past a lost count",
                    "A%B%C",
                    "1,0,0,%0,1,0,%0,0,1",
                    ";;heart:;",
                    1,
                    {{"A", kRed, "", false}, {"B", kGreen, "", false}, {"C", kBlue, "heart", false}},
                    true},
        DamagedCase{"a decoration of an unfinished creation",
                    "A",
                    "1,0,0",
                    ";heart:;",
                    1,
                    {{"A", kRed, "", false}},
                    false},
        DamagedCase{
            "names past the count without colours", "A%B", "1,0,0", ";;", 1, {{"A", kRed, "", false}}, false},
        DamagedCase{"a colour piece that is no number",
                    "A%B",
                    "x,0,0,%0,1,0",
                    ";;",
                    2,
                    {{"A", kWhite, "", false}, {"B", kGreen, "", false}},
                    true},
        DamagedCase{"a colour with two pieces",
                    "A%B",
                    "1,0,%0,1,0",
                    ";;",
                    2,
                    {{"A", kWhite, "", false}, {"B", kGreen, "", false}},
                    true},
        DamagedCase{"an exponent and blanks in a colour",
                    "A",
                    " 1e0 , 5e-1 ,0",
                    ";",
                    1,
                    {{"A", eng::Color{1, 0.5f, 0, 1}, "", false}},
                    false},
        DamagedCase{"decorations trimmed",
                    "A",
                    "1,0,0",
                    " heart : 1 & 0 & 0 | 0&1&0 |0&0&1| ;",
                    1,
                    {{"A", kRed, "heart", true}},
                    false},
        DamagedCase{"a decoration colour that is no number",
                    "A",
                    "1,0,0",
                    "heart:1&0&0|zz&1&0|0&0&1|;",
                    1,
                    {{"A", kRed, "heart", false}},
                    true},
        DamagedCase{"a partial decoration entry",
                    "A%B",
                    "1,0,0,%0,1,0",
                    "heart:1&0&0|0&1;star",
                    2,
                    {{"A", kRed, "heart", false}, {"B", kGreen, "star", false}},
                    true},
        DamagedCase{"empty and blank decoration entries",
                    "A%B%C",
                    "1,0,0,%0,1,0,%0,0,1",
                    ";   ;:;",
                    3,
                    {{"A", kRed, "", false}, {"B", kGreen, "", false}, {"C", kBlue, "", false}},
                    false},
        DamagedCase{"no decoration text at all",
                    "A%B",
                    "1,0,0,%0,1,0",
                    "",
                    2,
                    {{"A", kRed, "", false}, {"B", kGreen, "", false}},
                    false}),
    [](const testing::TestParamInfo<DamagedCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique. "names with blanks" becomes names_with_blanks, so two descriptions must
      // differ in more than punctuation.
      std::string name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(uint8_t(*p)) ? *p : '_';
      return name;
    });

}  // namespace
