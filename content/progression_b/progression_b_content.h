#pragma once
// The achievements list, the daily spin wheel, the currency shop and the lucky wheel, built by
// code.
//
// Achievements (on the home screen's "Achievements" panel):
//   UI/Main_Canvas/Content_Layout/Achievements                 ArchivementUI
//     Scroll View/Viewport/Content                             m_Content_Archivement
//       Row (hidden template), Goal_<id> ...                   Icon, Title, Progress/Track/Fill,
//                                                              Claim (Button, "Text")
// Template "Spin" (opened from UI/Main_Canvas/Top_Bar/SpinButton, lands at UI/Spin):
//   Spin                                                       Spin, FadeGroup, Animator ("End")
//     Panel/Wheel/Circle                                       the turning face, Sector_<angle>
//     Panel/Wheel/Pointer, Panel/TimeText, Panel/TurnButton, Panel/CloseButton
//     Reward (hidden)                                          Award, RewardCoinText,
//                                                              VideoButton, CollectButton
// Template named by the setting "currency_shop_template" (default "Shop_Currency"):
//   <name>                                                     CurrencyShopUI, FadeGroup,
//                                                              Animator ("Off")
//     Panel/Change_50, Panel/Change_550, Panel/Ads_Gem/Loading, Panel/Ads_Coin/Loading,
//     Panel/BackButton
// Template "Lucky_Wheel" (SpinUI; nothing in the game opens it yet):
//   Lucky_Wheel/Panel/Wheel, Panel/SpinButton, Popup (hidden: Award, Text, X2, Skip, Collect)
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "progression/archivement_ui.h"

namespace game {
class GameMng;
}

namespace content::progression_b {

// The goals in `json` (the form of assets/Achievements.json), or nothing when the text is not
// that form; a goal with a missing or unknown field is skipped with a log line.
std::optional<std::vector<game::AchivementType>> parseAchievementGoals(std::string_view json);

// Puts ArchivementUI, its row template and the goals of assets/Achievements.json on the panel
// (which holds "Scroll View/Viewport/Content"), and gives the game manager m_achivement. Also
// puts the play time counter beside the game manager (Managers/PlayTime).
void buildAchievementsPanel(eng::World& world, game::GameMng& gameMng, eng::GameObject& panel);

// The spin wheel's face: eight sectors, the prize of each drawn where the wheel's resting angle
// puts it under the pointer at the top (see spinAwardForAngle).
std::shared_ptr<eng::Texture> wheelFace(int size);

// Registers the three templates (the spin wheel, the currency shop, the lucky wheel).
void registerProgressionB(eng::World& world);

}  // namespace content::progression_b
