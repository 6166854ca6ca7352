#pragma once
// The two-lane jump mini-game, built by code: the menu scene "TwoSlideJumpMenu" (launched from
// the home screen) and the game scene "TwoSlideJump" (loaded by the menu's play button).
//
// TwoSlideJumpMenu
//   Main Camera                   Camera
//   Canvas/Menu                   MainMenu, AudioSource: Title, BestScore, Volume, PlayButton,
//                                 QuitButton, Loading
// TwoSlideJump
//   Main Camera                   Camera (orthographic), PlayerCamera
//   GameManager                   AudioSource, GameManager, IngameUI
//   StartPlatform                 Collider2D (the strip: 12 x 1)
//   SpawnPoint
//   Player                        Collider2D, Body2D, AudioSource, PlayerInput, Player,
//                                 Animator, PlayerAnimations; tag "Player"
//   Canvas                        Score, Best, FadeOut (FadeGroup),
//     GameOverPanel               FadeGroup: GameOverText, ReplayButton, MainButton, QuitButton
// Templates "TwoSlideJump/Platform", "TwoSlideJump/Obstacle Top", "TwoSlideJump/Obstacle
// Bottom" (tag "Obstacle"), "TwoSlideJump/Death Effect".
#include "platform/scene/scene.h"

namespace content::minigames {

inline constexpr const char* kTwoSlideJumpMenuScene = "TwoSlideJumpMenu";
inline constexpr const char* kTwoSlideJumpScene = "TwoSlideJump";

// Registers the templates, the sounds and both scenes (menu first).
void registerTwoSlideJump(eng::World& world);

}  // namespace content::minigames
