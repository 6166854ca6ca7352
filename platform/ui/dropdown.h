#pragma once
// A chooser: shows the chosen option in its caption; a click opens a list with one item per
// option, and clicking an item chooses it and closes the list.
//
// The list is built from `listTemplate` (usually an inactive child): a copy of it is placed
// on top of the canvas where the template lies, behind it a full-screen blocker that closes
// the list when pressed outside. The item template is the first object in the list holding a
// Toggle, else the first one named "Item"; each option gets a copy of it, one item height
// below the previous, with the option's text in its first Text.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/media.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace eng {

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Cloneable<Dropdown, Selectable>, public ui::PointerClickHandler {
 public:
  Ref listTemplate;
  Handle<Text> captionText;
  Handle<Image> captionImage;
  std::vector<DropdownOption> options;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  void setValue(int v) { set(v, true); }
  void setValueWithoutNotify(int v) { set(v, false); }
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  void refreshShownValue();  // the caption shows options[value]

  bool isExpanded() const { return bool(state_->list); }
  GameObject* shownList() const { return state_->list.get(); }
  void show();
  void hide();

  void onPointerClick(ui::PointerEvent& e) override;
  void onEnable() override { refreshShownValue(); }
  void onDisable() override;

 private:
  struct State {
    Ref list;
    Ref blocker;
  };
  void set(int v, bool notify);
  void choose(int index);
  void buildItems(GameObject& list);
  int value_ = 0;
  Transient<State> state_;
};

}  // namespace eng
