// Typing into a field: only while it is selected, through the limit and the validator, with
// one value-changed per accepted character.
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

// Listeners attached in SetUp record each reported text in changes and ends, so tests can check
// the order and number of events as well as the final text.
class InputFieldTest : public UiTest {
 protected:
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
  void SetUp() override {
    UiTest::SetUp();
    field = &ui::makeInputField(*canvas, "Name", "Enter a name", ui::centered({600, 120}));
    field->onValueChanged.addListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener([this](const std::string& s) { ends.push_back(s); });
  }
  // Queued text reaches the field only when a frame runs, so the result can be checked as soon as
  // this returns.
  void typeFrame(const std::string& s) {
    world.input().queueText(s);
    frame();
  }
  // Press and release get a frame each, so the key is up again before the next step.
  void key(Key k) {
    world.input().queueKey(k, true);
    frame();
    world.input().queueKey(k, false);
    frame();
  }
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileSelected) {
  typeFrame("ab");
  EXPECT_EQ(field->text(), "") << "not selected: typing goes nowhere";
  tap(centre(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  typeFrame("ab");
  EXPECT_EQ(field->text(), "ab");
  // Both characters arrived in one frame, yet each gives its own event holding the text so far.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
  EXPECT_EQ(field->textComponent->text, "ab");
  EXPECT_FALSE(field->placeholder->enabled());
  key(Key::Backspace);
  EXPECT_EQ(field->text(), "a");
  tap({5, 5});  // pressing elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
  typeFrame("zz");
  EXPECT_EQ(field->text(), "a");
}

TEST_F(InputFieldTest, ValidatorRefusesCharactersAndLimitStopsTyping) {
  field->validator = ui::refuseCharacters(U"%");
  field->characterLimit = 5;
  tap(centre(field->gameObject()));
  // The refused '%' sits between two accepted characters, which shows that the rest of the queued
  // text still goes in.
  typeFrame("a%b");
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(changes.size(), 2u) << "a refused character changes nothing";
  // The literal is split because a hex escape takes in every hex digit after it, and 'd' is one.
  // After "ab" there is room for three of these four characters, so 'e' is dropped.
  typeFrame(
      "c\xC3\xA9"
      "de");  // 'é' counts as one character
  EXPECT_EQ(field->text(),
            "abc\xC3\xA9"
            "d");
  EXPECT_EQ(changes.size(), 5u);
  typeFrame("x");
  EXPECT_EQ(field->text(),
            "abc\xC3\xA9"
            "d")
      << "full: nothing more goes in";
  EXPECT_EQ(changes.size(), 5u);

  // The validator runs before the limit counts: '%' is dropped without using a place, then '5',
  // '0', '_', 'o' and 'f' fill the five.
  field->setText("50%_off_everything");
  EXPECT_EQ(field->text(), "50_of") << "set text keeps the same rules";
}

TEST_F(InputFieldTest, ValidatorCanReplaceACharacter) {
  field->validator = [](const std::string&, size_t, char32_t c) -> char32_t { return c == '%' ? U'_' : c; };
  field->setText("a%b");
  EXPECT_EQ(field->text(), "a_b");
}

TEST_F(InputFieldTest, EnterEndsTheEdit) {
  tap(centre(field->gameObject()));
  typeFrame("Gloopy");
  key(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->selected(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"Gloopy"}));
}

TEST_F(InputFieldTest, InspectorTypesAsAPlayerWould) {
  field->validator = ui::refuseCharacters(U"%");
  // No tap comes first: the inspector call selects the field, types and ends the edit by itself,
  // hence the single entry in ends.
  EXPECT_TRUE(world.inspector().typeText(field->gameObject(), "Go%o"));
  EXPECT_EQ(field->text(), "Goo");
  EXPECT_EQ(changes, (std::vector<std::string>{"G", "Go", "Goo"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Goo"}));
  EXPECT_EQ(world.inspector().text(field->gameObject()), "Goo");
  EXPECT_FALSE(world.inspector().typeText(*canvas, "x")) << "not an input field";
}

TEST_F(InputFieldTest, MalformedTextNeverStallsTyping) {
  tap(centre(field->gameObject()));
  // 0xFF can't occur in UTF-8 and 0xC3 is a lead byte whose second byte is absent. Each becomes
  // one U+FFFD, encoded as EF BF BD.
  typeFrame(std::string("a\xFF\xC3", 3));
  EXPECT_EQ(field->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD") << "bad bytes become replacement characters";
  typeFrame("\n\t");
  EXPECT_EQ(field->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD") << "no control characters in a one-line field";
}

}  // namespace
