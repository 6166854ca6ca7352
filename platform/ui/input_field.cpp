/*
 * Filters typed and assigned text one code point at a time and stores the result as UTF-8. Both
 * paths go through accept and then changed, which updates the display before it tells listeners.
 * Focus is separate state: onSelect raises it, and endEdit lowers it, also when the field is
 * disabled.
 */
#include "platform/ui/input_field.h"

#include "platform/scene/game_object.h"
#include "platform/ui/utf8.h"

namespace eng {

namespace ui {
CharacterValidator refuseCharacters(std::u32string refused) {
  return [refused = std::move(refused)](const std::string&, size_t, char32_t c) -> char32_t {
    return refused.find(c) == std::u32string::npos ? c : 0;
  };
}
}  // namespace ui

bool InputField::accept(std::u32string& text, char32_t c) const {
  // A one-line field takes no control characters; typing never inserts a newline.
  if (c < 0x20 || c == 0x7F) return false;
  if (characterLimit > 0 && text.size() >= size_t(characterLimit)) return false;
  if (validator) {
    c = validator(utf8::encode(text), text.size(), c);
    // The replacement is tested again, so a validator cannot bring in a control character.
    if (c == 0 || c < 0x20 || c == 0x7F) return false;
  }
  text.push_back(c);
  return true;
}

void InputField::assign(std::string_view s, bool notify) {
  std::u32string kept;
  for (char32_t c : utf8::decode(s)) accept(kept, c);
  std::string next = utf8::encode(kept);
  // Compared after filtering, so a refused character alone raises no event.
  if (next == text_) return;
  text_ = std::move(next);
  changed(notify);
}

void InputField::typeText(std::string_view s) {
  if (readOnly) return;
  std::u32string current = utf8::decode(text_);
  for (char32_t c : utf8::decode(s)) {
    if (!accept(current, c)) continue;
    text_ = utf8::encode(current);
    changed(true);
  }
}

void InputField::backspace() {
  if (readOnly || text_.empty()) return;
  std::u32string current = utf8::decode(text_);
  current.pop_back();
  text_ = utf8::encode(current);
  changed(true);
}

void InputField::changed(bool notify) {
  refreshDisplay();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::refreshDisplay() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::onSelect() {
  if (isInteractable()) *focused_ = true;
}

void InputField::endEdit() {
  // Testing and clearing the flag first keeps onEndEdit to one call per edit, even if a listener
  // calls endEdit again.
  if (!*focused_) return;
  *focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::onDisable() {
  Selectable::onDisable();
  endEdit();
}

}  // namespace eng
