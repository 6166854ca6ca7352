#pragma once
// The home screen of the main scene, built by code, and the small screen templates that open
// over it ("Setting_UI", "Rate").
//
// Tree (paths from the scene root; reference layout 1440 x 2960):
//   UI                                   Canvas, UIMng
//     UI/Main_Canvas                     StartUI, FadeGroup, Animator   (home root, child 0)
//       Background
//       Content_Layout                   the four panels, each FadeGroup + Animator
//         Gallery | DIY | Shop | Achievements   (frame, "Title", "Scroll View/Viewport/Content")
//       Games                            HelixTowerButton, DunkBallButton, ColorMatchButton,
//                                        TwoSlideJumpButton (UIMng.Func_Load_Game)
//       Bottom_Bar                       Tab_Gallery, Tab_DIY, Tab_Shop, Tab_Achievements,
//                                        each Highlight (0), Icon (1), Label (2)
//       Top_Bar                          SettingButton, SpinButton (+ RedSpin marker),
//                                        SlimeArrayButton, LinkGameButton (hidden; AppIcon raw image)
//       Coin-Gem                         CoinCounter/Text, GemCounter/Text
//     UI/Loading                         hidden overlay while a mini-game loads
//     UI/Splash                          SplashImage
//   Canvas_All                           parent of the play, creator and array screens
#include <array>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {
class GameMng;
}

namespace content::home {

// The scene names on the mini-game buttons, in button order.
inline constexpr std::array<std::string_view, 4> kMiniGameScenes{"HelixTower", "DunkBallMenu", "ColorMatch",
                                                                 "TwoSlideJumpMenu"};

// Builds the home screen into the world's active scene and wires it into the game manager
// (m_uiMng).
void buildHomeScreen(eng::World& world, game::GameMng& gameMng);

// Registers the home screen's art and the templates "Setting_UI" and "Rate".
void registerHomeContent(eng::World& world);

}  // namespace content::home
