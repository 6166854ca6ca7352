#pragma once
// The two-lane jump mini-game, built by code: the menu scene "TwoSlideJumpMenu" (launched from
// the home screen) and the game scene "TwoSlideJump" (loaded by the menu's play button).
//
// TwoSlideJumpMenu
//   Main Camera                   Camera
//   Canvas/Menu                   MainMenu, AudioSource: HomeButton, Title, Picture, BestScore,
//                                 Volume, PlayButton, QuitButton (home), Loading
// TwoSlideJump
//   Main Camera                   Camera (orthographic), PlayerCamera; Sky, FarHills, NearHills,
//                                 Clouds (drifting at a share of its travel)
//   GameManager                   AudioSource, GameManager, IngameUI
//   StartPlatform                 Collider2D (the strip: 12 x 1)
//   SpawnPoint
//   Player                        Collider2D, Body2D, AudioSource, PlayerInput, Player,
//                                 Animator, PlayerAnimations, RunnerFeedback; tag "Player"
//   Canvas                        HomeButton (the main button), Score, Best, FadeOut, Hint
//     GameOverPanel               FadeGroup: Title, GameOverText, Best, ReplayButton,
//                                 HomeButton (presses the main button)
// Templates "TwoSlideJump/Platform", "TwoSlideJump/Obstacle Top", "TwoSlideJump/Obstacle
// Bottom" (tag "Obstacle"), "TwoSlideJump/Death Effect".
#include "platform/scene/scene.h"

namespace content::minigames {

inline constexpr const char* kTwoSlideJumpMenuScene = "TwoSlideJumpMenu";
inline constexpr const char* kTwoSlideJumpScene = "TwoSlideJump";

// Registers the templates, the sounds and both scenes (menu first).
void registerTwoSlideJump(eng::World& world);

}  // namespace content::minigames
