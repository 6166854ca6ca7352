#pragma once
// The DIY list inside the home screen's "DIY" panel (UI/Main_Canvas/Content_Layout/DIY):
//   DIY                                   DiySimeUI
//     Scroll View/Viewport/Content        the grid (m_Content_Diy_Slime), a column of rows
//       Top_Space                         child 0: a gap above the first row
//       Row                               child 1: the row template (hidden), two cells wide
//         Item_Diy                        the cell template (hidden)
//           Create                        child 0: the create face (Button, brush icon, "Create")
//           Card                          child 1: the card face (Button)
//             Name                        the slime's name (Text)
//             Picture                     child 1: the picture area
//               Image                     child 0: RawImage with the slime's picture
//               Decoration                child 1: the decoration overlay, Decoration_1..3 (Image)
//       Row_0, Row_1, ...                 the rows the list adds, with cells Item_Diy_0 (the
//                                         create cell), Item_Diy_1, ... (cell k = card of slime k-1)
//     AdsNativePanel                      the native-ad slot (NativeAdLoader), m_Obj_AdsNativePanel
#include "platform/scene/scene.h"

namespace game {
class GameMng;
}

namespace content::saved {

// Builds the list into the home screen (built before) and sets GameMng.m_diySlime.
void buildDiyPanel(eng::World& world, game::GameMng& gameMng);

}  // namespace content::saved
