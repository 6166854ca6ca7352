#pragma once
// The play screen template "Play_Canvas", built by code (reference layout 1440 x 2960). Tree
// (paths from the screen root, which carries the Canvas and the PlayUI):
//   Top_Bar                              m_Rect_Top: slides up out of the way while squishing
//     CoinCounter/Icon, CoinCounter/Text m_trans_Coin, m_Coin_Text (flying coins land here)
//     GemCounter/Icon, GemCounter/Text   m_trans_Gem, m_Gem_Text
//     BackButton                         Func_Click_Button_Back
//     TypeButton/Icon                    Func_Click_Change_Slime_Type; the icon is m_Image_Type
//     Sound/Dropdown_Sound               the sound chooser ("1" to "6", "Off"): Func_Click_Sound
//     Sound/Icon                         child 1 of the chooser's parent: the sound icon
//                                        (a button: Func_Click_Sound_Button)
//   Contain_All                          m_Contain_All, Animator with the flag "IsOn"
//     DecorationButton                   m_button_Show_Decoration
//     Decoration_Panel/Scroll View       m_scroll_Decoration (horizontal)
//       .../Viewport/Content             m_content_Decoration
//         Item                           the button template (child 0): Preview (0, with
//                                        Image_0..Image_2), Empty (1), Frame (2), Price (3,
//                                        with Icon and Text)
//   Color_Decoration                     _ColorDecoration_PlayUI (hidden)
//     Dim, Panel/Icon/Color_1..3/Image   m_ICon
//     Panel/List_Button/Color_0..5       m_List_Button: ButtonColorDecoration buttons, each
//                                        Preview_0..2 and Mark (child 3)
//     Panel/ConfirmButton, Panel/CloseButton
//   Text_FloatingNumber                  hidden "+" label
//   Floating                             m_Cointain_Floating: holder of the flying coins
//   Effect_CoinAndGem                    _Effect_CoinAndGem (from the template of that name)
#include "platform/scene/scene.h"

namespace content {

// Registers "Play_Canvas" and the play screen's icons.
void registerPlayCanvas(eng::World& world);

}  // namespace content
