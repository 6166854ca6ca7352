/*
 * Builds the two parts of a palette card: a preview icon of three discs, then a row with one
 * button per palette. look.scale multiplies the sizes and inner offsets, while look.iconTop and
 * look.rowBottom are used as given. No click is wired here: the returned pointers let the caller
 * add its listeners and hand the parts to its picker.
 */
#include "content/play/palette_picker.h"

#include <array>

#include "content/home/ui_build.h"
#include "platform/ui/ui_factory.h"
#include "play/ui_color_decoration.h"

namespace content {

using eng::GameObject;
using eng::Vec2;
using eng::ui::pinned;

PalettePicker buildPalettePicker(GameObject& card, std::span<const PaletteColors> palettes,
                                 eng::Resources& res, const PalettePickerLook& look) {
  const float s = look.scale;
  PalettePicker out;

  GameObject& icon =
      eng::ui::makeRect(card, "Icon", pinned({0.5f, 1}, {420 * s, 420 * s}, {0, -look.iconTop}));
  // At scale 1 the two upper discs are 200 wide with centres 140 apart, so they overlap by 60.
  const std::array<Vec2, 3> discs{Vec2{-70 * s, 60 * s}, Vec2{70 * s, 60 * s}, Vec2{0, -70 * s}};
  for (size_t k = 0; k < discs.size(); ++k) {
    GameObject& part = eng::ui::makeRect(icon, "Color_" + std::to_string(k + 1),
                                         eng::ui::centered({200 * s, 200 * s}, discs[k]));
    home::artPicture(part, "Image", eng::ui::stretched(), res, look.disc);
  }
  out.icon = &icon;

  const float size = 170 * s, step = 192 * s;
  GameObject& row = eng::ui::makeRect(
      card, "List_Button", pinned({0.5f, 0}, {step * float(palettes.size()), 190 * s}, {0, look.rowBottom}));
  out.row = &row;
  const std::array<Vec2, 3> previews{Vec2{-30 * s, 25 * s}, Vec2{30 * s, 25 * s}, Vec2{0, -28 * s}};
  for (size_t b = 0; b < palettes.size(); ++b) {
    const PaletteColors& c = palettes[b];
    // Each face sits in the middle of a cell one step wide: at scale 1 the gap is 22, giving x
    // offsets of 11, 203, 395. An empty palette list gives a row of zero width and no buttons.
    eng::Image& face = home::artImage(
        row, "Color_" + std::to_string(b),
        pinned({0, 0.5f}, {size, size}, {(step - size) / 2 + step * float(b), 0}), res, look.buttonFace);
    GameObject& o = face.gameObject();
    auto& button = o.addComponent<eng::Button>();
    button.targetGraphic = eng::Handle<eng::Graphic>(&face);
    button.transition = eng::Transition::Scale;
    auto& colors = o.addComponent<game::ButtonColorDecoration>();
    colors.m_Color_1 = c.c1;
    colors.m_Color_2 = c.c2;
    colors.m_Color_3 = c.c3;
    const eng::Color tints[3] = {c.c1, c.c2, c.c3};
    for (size_t k = 0; k < 3; ++k)
      home::artPicture(o, "Preview_" + std::to_string(k), eng::ui::centered({80 * s, 80 * s}, previews[k]),
                       res, look.disc, tints[k]);
    // Made after the three previews, which puts it at child index 3; keep that order.
    home::artPicture(o, "Mark", pinned({1, 1}, {56 * s, 56 * s}, {8 * s, 8 * s}), res, look.mark,
                     look.markTint)
        .gameObject()
        .setActive(false);
    // Both lists grow together, so index b means the same button in each.
    out.buttons.push_back(&button);
    out.colors.push_back(&colors);
  }
  return out;
}

}  // namespace content
