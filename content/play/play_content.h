#pragma once
// The slime-play content: sounds, topping and reward pictures, templates and the play managers
// of the main scene.
//
// Templates registered by name:
//   "Coin_Floating"        a flying coin/gem picture (an image anchored at the lower-left of
//                          its holder, 96 x 96), copied by CoinFloating
//   "Effect_CoinAndGem"    the reward fly-in: an Effect_CoinAndGem whose child 0 "Icon" is the
//                          icon template; the play screen places it and sets its two targets
//   "Topping_CoinGem"      one topping: tag "CoinGem", a box collider, the coin/gem picture, an
//                          ObjectTopping; child 0 "Badge" (hidden) with child 0 "Badge_BG" (the
//                          badge background) and child 1 "Badge_Text" (a Text3D "x5")
//   "Topping_Pool"         an ObjectPolling of nine toppings that may grow
#include "platform/scene/scene.h"

namespace content {

// Designer values of the play managers.
struct PlayTuning {
  float dropDelay = 1.2f;             // MeshDeformerInput::m_Time_Delay_Coin: a drop every 1.2 s of squishing
  float coinFlightSmoothing = 0.22f;  // CoinFloating::timeChange: a coin lands in well under a second
  float rewardBurstRadius = 150;      // Effect_CoinAndGem::m_speed, in screen pixels on an overlay canvas
  float squishVolume = 0.7f;
  float effectVolume = 0.85f;
};

// Media, templates, inspector answers and the start-up plug of the play module.
void registerPlayContent(eng::World& world);

// Adds to the main scene, under `managers`: "SoundMng" (with its two sources "Source_Play" and
// "Source_SoundEffect") and "CoinFloating"; puts the SlimeSellect on the play slime's object
// "Slime" (its topping holder: the touch input's), and gives the touch input the topping
// template, the reward pictures and the drop delay. Wires GameMng's m_soundMng,
// m_coinFloating and m_slimeSellect. Call it after the slimes and the touch input are built.
void addPlayToMainScene(eng::World& world, eng::GameObject& managers, eng::GameObject& gameMngObject);

}  // namespace content
