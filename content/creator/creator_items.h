#pragma once
// The creator's three item templates (button items the choice rows and full lists copy):
//   "Item_Slime"       its own image shows the type's picture; "Name" (its first text) the name
//   "Item_Color"       a card: child 0 "Swatch" (a tinted blob: child 0 "Gloss", child 1
//                      "Price" with Icon and Text), child 1 "Name", child 2 "None" (the
//                      no-colour mark, hidden)
//   "Item_Decoration"  a card: child 0 "Preview" (three images, the only images under it),
//                      child 1 "Shine", child 2 "None" (the no-decoration mark, hidden),
//                      child 3 "Price" (Icon and Text)
// Price tags start shown; the rows hide them on the colours and decorations the player has.
#include "platform/scene/scene.h"

namespace content::creator {

inline constexpr const char* kItemSlime = "Item_Slime";
inline constexpr const char* kItemColor = "Item_Color";
inline constexpr const char* kItemDecoration = "Item_Decoration";

void registerCreatorItems(eng::World& world);

}  // namespace content::creator
