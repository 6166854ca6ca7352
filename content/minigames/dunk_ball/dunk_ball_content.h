#pragma once
// The dunk ball mini-game's content: its three scenes, the ball templates of the resource
// folder "balls", the course section templates and the lose burst, all built by code.
//
// Scenes (registered by name after the main scene):
//   "DunkBallMenu"  the menu the home screen launches: play, shop, information, back
//   "main"          the play scene (the menu's play and the shop's play load it by this name)
//   "shop"          the ball shop
#include <string>
#include <vector>

#include "content/minigames/dunk_ball/dunk_art.h"
#include "platform/scene/scene.h"

namespace content::dunk {

inline constexpr const char* kMenuScene = "DunkBallMenu";
inline constexpr const char* kPlayScene = "main";
inline constexpr const char* kShopScene = "shop";

// One ball, in ball number order: the shop's shelf and the "balls" templates both come from
// this table, so a ball's number, price and unlock rule agree in both scenes.
struct BallEntry {
  std::string name;
  int price = 0;
  bool ads = false;   // unlocked with the watch button
  int numberAds = 5;  // presses needed
  BallLook look;
};
const std::vector<BallEntry>& ballTable();

// Registers templates and scenes; call once per world, after the main scene.
void registerDunkBall(eng::World& world);

// ---- pieces, for the scene builders and tests ----
void registerBallTemplates(eng::World& world);
void registerSectionTemplates(eng::World& world);
// Section template names in course table order (the first difficulty-0 one opens every run).
const std::vector<std::string>& sectionTemplateNames();
inline constexpr const char* kExplosionBallTemplate = "dunk_explosionBall";

void buildMenuScene(eng::World& world);
void buildPlayScene(eng::World& world);
void buildShopScene(eng::World& world);

// Geometry shared by the scenes and the sections.
inline constexpr float kBallRadius = 0.35f;
inline constexpr float kCameraSize = 7;  // half the view height in world units
inline constexpr float kWallX = 3.3f;    // centre of the side walls
inline constexpr float kSectionHeight = 10;

}  // namespace content::dunk
