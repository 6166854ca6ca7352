#pragma once
// A one-line text field. Pressing it selects it; while it is selected, the characters typed
// this frame (eng::Input::textThisFrame) are added at the end, Backspace removes the last
// character, and Enter or selecting anything else ends the edit (onEndEdit).
//
// Every added character passes the character limit (in characters, 0: none) and then the
// validator, which returns the character to add (possibly a replacement) or 0 to refuse it.
// The same rules apply to setText, so the text never holds a refused character. onValueChanged
// fires once per change. The field writes its text into textComponent and shows the
// placeholder graphic while the text is empty.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace eng {

// (text so far, index in characters where `added` would go, added) -> character or 0.
// The validator is part of the field's setup and is copied with it: capture no raw pointers.
using CharacterValidator = std::function<char32_t(const std::string& text, size_t index, char32_t added)>;

namespace ui {
CharacterValidator refuseCharacters(std::u32string refused);  // e.g. U"%"
}

class InputField : public Cloneable<InputField, Selectable> {
 public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;
  bool readOnly = false;
  CharacterValidator validator;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string_view s) { assign(s, true); }
  void setTextWithoutNotify(std::string_view s) { assign(s, false); }

  bool isFocused() const { return *focused_; }
  // Adds characters as a player types them (limit, validator, one value-changed per character).
  void typeText(std::string_view utf8);
  void backspace();
  void endEdit();  // leaves the field (onEndEdit) if it was being edited

  void onSelect() override;
  void onDeselect() override { endEdit(); }
  void onEnable() override { refreshDisplay(); }
  void onDisable() override;

 private:
  void assign(std::string_view s, bool notify);
  bool accept(std::u32string& text, char32_t c) const;
  void changed(bool notify);
  void refreshDisplay();
  std::string text_;
  Transient<bool> focused_;
};

}  // namespace eng
