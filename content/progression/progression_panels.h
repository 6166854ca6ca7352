#pragma once
// The progression screens' content: the gallery and the unlock shop filled into the home
// screen's panels, and the slime array's templates.
//
// Tree (paths from the scene root):
//   UI/Main_Canvas/Content_Layout/Gallery               GalleryUi (GameMng.m_GalleryUI)
//     Scroll View/Viewport/Content                      m_Content_Gallery
//       Row (hidden row template)/Item (hidden entry template)
//       Row copies: Item template copy (hidden), then entries "Item(Clone)" with
//         Video (badge), Price/{Icon, Text}
//   UI/Main_Canvas/Content_Layout/Shop                  ShopUI
//     Tabs/{Tab_Slime, Tab_Color, Tab_Decoration}       m_trans_Buttons
//     Scroll View/Viewport                              m_Content_Shops
//       Content_Slime | Content_Color | Content_Decorations, each Row/Item templates first
//         slime entry:      Price/{Text, Coin, Gem}
//         colour entry:     Swatch, Gloss, Price/{Text, Coin}
//         decoration entry: Pictures/{Piece_1, Piece_2}, Gloss, Price/{Text, Coin}
//   Canvas_All/Slime-Array(Clone)                       SlimeArray, Canvas, Animator ("Off")
//     Panel/{Title, BackButton}, Coin-Gem/{CoinCounter,GemCounter}/Text,
//     Scroll View/Viewport/Content                      m_Trans_Content_Data (rows "Slime_Content")
//
// Templates: "Slime-Array", "Slime_Content" (a row), "Item_Slime_1" (an entry button).
#include "platform/scene/scene.h"

namespace game {
class GameMng;
}

namespace content::progression {

// Puts the gallery and the unlock shop into the home screen's "Gallery" and "Shop" panels
// (content::home::buildHomeScreen must have run) and wires gameMng.m_GalleryUI.
void buildProgressionPanels(eng::World& world, game::GameMng& gameMng);

// Registers the templates "Slime-Array", "Slime_Content" and "Item_Slime_1".
void registerProgressionContent(eng::World& world);

}  // namespace content::progression
