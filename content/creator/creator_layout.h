#pragma once
// The creator screen's tree, built by code (reference layout 1440 x 2960), before any game
// behaviour is put on it. Paths from the screen root "Create_Slime_Canvas":
//   Top_Bar/Top_Infor/Text               the instruction line
//   Top_Bar/CoinCounter (Icon, Text)     the coin display (hidden while a choice is blended)
//   Top_Bar/CloseButton                  leaves the creator
//   Push_Process/Process                 the push bar; its knob "Handle Slide Area/Handle"
//                                        holds "Text", the step number
//   Push_Process/Tick_Process            four step markers Tick_1..Tick_4: each is the tick
//                                        image, child 0 "Percent" (a percentage text), then
//                                        its empty ring "Slot"
//   Blend_Process/Process                the blend bar (colour and decoration blends)
//   Hand                                 the hint to hold a finger on the slime
//   Notice                               the notice panel: Icon_1, Text_1 (current line) and
//                                        the hidden Incoming/Icon_2, Incoming/Text_2
//   Bottom                               the bottom bar; each row is a scroll view whose
//                                        child "Content" holds the items; the colour and
//                                        decoration rows have an "All" button beside them,
//                                        shown and hidden with the row:
//     SlimeTypeRow/Content
//     ColorRow/Content, ColorRow_AllButton            (opens the full colour list)
//     DecorationRow/Content, DecorationRow_AllButton  (opens the full decoration list)
//   ColorList/Content, ColorList/Header/CloseButton           the full colour list
//   DecorationList/Content, DecorationList/Header/CloseButton the full decoration list
//   Color_Decoration                     the palette panel (Panel/Icon/Color_1..3/Image,
//                                        Panel/List_Button/Color_0..5, Panel/OkButton)
//   Naming                               the naming panel: Panel/NameField, Panel/OkButton,
//                                        Panel/SkipButton
//   End                                  the end panel: Panel/PlayButton and
//                                        Panel/Reward/(RewardLabel, X2Button)
#include <array>
#include <vector>

#include "content/play/palette_picker.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game {
class ButtonColorDecoration;
}

namespace content::creator {

// The parts of one built screen that the game's behaviours are wired to.
struct CreatorLayout {
  eng::GameObject* root = nullptr;
  eng::Text* topInfor = nullptr;
  eng::GameObject* coin = nullptr;
  eng::Button* close = nullptr;

  eng::Slider* push = nullptr;
  eng::GameObject* ticks = nullptr;
  eng::Slider* blend = nullptr;
  eng::Image* hand = nullptr;

  eng::GameObject* notice = nullptr;
  eng::Text* notice1 = nullptr;
  eng::Text* notice2 = nullptr;
  eng::Image* noticeIcon1 = nullptr;
  eng::Image* noticeIcon2 = nullptr;

  eng::GameObject* bottom = nullptr;
  eng::GameObject* typeContent = nullptr;
  eng::GameObject* colorContent = nullptr;
  eng::GameObject* decorationContent = nullptr;
  eng::Button* moreColors = nullptr;
  eng::Button* moreDecorations = nullptr;

  eng::GameObject* colorList = nullptr;  // the list's root; its child "Content" holds the items
  eng::GameObject* colorListContent = nullptr;
  eng::Button* closeColorList = nullptr;
  eng::GameObject* decorationList = nullptr;
  eng::GameObject* decorationListContent = nullptr;
  eng::Button* closeDecorationList = nullptr;

  eng::GameObject* palette = nullptr;
  eng::GameObject* paletteIcon = nullptr;
  eng::GameObject* paletteButtons = nullptr;
  std::vector<eng::Button*> paletteChoices;  // each carries a ButtonColorDecoration
  eng::Button* paletteOk = nullptr;

  eng::GameObject* naming = nullptr;
  eng::InputField* nameField = nullptr;
  eng::Button* ok = nullptr;
  eng::Button* skip = nullptr;

  eng::GameObject* end = nullptr;
  eng::Button* play = nullptr;
  eng::Button* x2 = nullptr;
  eng::Text* rewardLabel = nullptr;
};

// Builds the whole tree under `root` (which becomes a full-screen canvas with a fade group).
CreatorLayout buildCreatorLayout(eng::World& world, eng::GameObject& root);

// The full lists and the modal panels (creator_panels.cpp), called by buildCreatorLayout.
void buildFullLists(eng::World& world, CreatorLayout& layout);
void buildPalettePanel(eng::World& world, CreatorLayout& layout);
void buildNamingPanel(eng::World& world, CreatorLayout& layout);
void buildEndPanel(eng::World& world, CreatorLayout& layout);

// The palettes of the palette panel's six buttons.
const std::array<PaletteColors, 6>& paletteColors();

}  // namespace content::creator
