#pragma once
// The palette card shared by the play screen's decoration colours and the creator's palette
// panel: a preview icon of three overlapping colour discs above a row of palette buttons, each
// with its three colours as small discs and a mark for the chosen one. The screens add the
// card around it and wire the buttons to their own picker.
#include <span>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace game {
class ButtonColorDecoration;
}

namespace content {

// Colours 1, 2 and 3 of one palette button.
struct PaletteColors {
  eng::Color c1, c2, c3;
};

struct PalettePickerLook {
  float scale = 1;              // of every size and offset of the icon and the row
  float iconTop = 200;          // the icon's distance below the card's top edge
  float rowBottom = 250;        // the button row's distance above the card's bottom edge
  std::string disc = "ui/dot";  // the icon's discs and the buttons' previews
  std::string buttonFace = "ui/panel";
  std::string mark = "ui/icon_star";
  eng::Color markTint = eng::Color::white();
};

struct PalettePicker {
  eng::GameObject* icon = nullptr;    // "Icon": children Color_1..Color_3, each with an "Image"
  eng::GameObject* row = nullptr;     // "List_Button": the buttons Color_0, Color_1, ...
  std::vector<eng::Button*> buttons;  // in palette order
  std::vector<game::ButtonColorDecoration*> colors;  // the same buttons' palettes
};

PalettePicker buildPalettePicker(eng::GameObject& card, std::span<const PaletteColors> palettes,
                                 eng::Resources& res, const PalettePickerLook& look);

}  // namespace content
