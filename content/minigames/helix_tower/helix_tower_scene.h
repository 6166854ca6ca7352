#pragma once
// The tower game's scene, built by code. Registered as kSceneName after the main scene; the home
// screen launches it by that name.
#include "platform/scene/scene.h"

namespace content {

inline constexpr const char* kHelixTowerScene = "HelixTower";

// The scene, in this order:
//   "Main Camera"      follows the ball down
//   "LevelController"  the run: score, game over, the ways out
//   "Tower"            "Pillar" and kRings rings "Ring 0".. from the top, kRingSpacing apart,
//                      so the stack is kRings * kRingSpacing = 32 units tall (a passed ring
//                      drops by 32). Each ring: its own trigger under it, and "Cylinder" (the
//                      piece that gets a random turn) holding the sectors: "Segment k" (safe,
//                      layer "Ground"), "Danger k" (layer "Danger") and one "Gap" whose score
//                      colliders lie under the two empty sectors.
//   "Ball"             body, collider and the drawn "Model"; "BreakBurst", "BouncePuff",
//                      "LoseBurst" (particles the ball's feedback moves to it)
//   "Canvas"           "HomeButton" (back home), "Score", "Intro" (the name and the hint, fading),
//                      and "GameOverPanel" (inactive) with "Title", "RunScore", "Best", "Retry"
//                      and "Home"
void buildHelixTowerScene(eng::World& world);

// Registers the scene by name (after the main scene).
void registerHelixTower(eng::World& world);

namespace helix {
constexpr int kRings = 8;
constexpr float kRingSpacing = 4;
constexpr float kBallStartHeight = 2.5f;
constexpr float kBallMass = 0.6f;  // a bounce of jumpForce 4 leaves at 6.7 units/s, about 2.3 high
constexpr float kBallRadius = 0.3f;
constexpr int kGapSectors = 2;  // the two empty sectors at the start of every ring
constexpr int kSafeRings = 1;   // the first ring has no danger piece: the ball starts over it
// A drag across a 1080-pixel screen at 60 frames a second turns the tower about half a turn
// (the turn is axis * speed * frame time, with the pointer axis a tenth of the pixels moved).
constexpr float kTurnSpeed = 100;  // the first rings have no danger pieces: the ball starts on them
}  // namespace helix

}  // namespace content
