#pragma once
// The colour match mini-game, built by code: one scene, "ColorMatch".
//
//   Main Camera                     Camera (orthographic), tag "MainCamera"
//   GameManager                     AudioSource, GameManager, SpawnManager, Dificulties
//   Block                           PlayerCube; faces Block/Red (top), Block/Blue (right),
//                                   Block/Green (bottom), Block/Yellow (left): Collider2D, tag
//   Canvas                          Score, Best, Countdown
//     GameOverPanel                 FadeGroup: GameOverText, ReplayButton, BackButton
//     StartPanel                    FadeGroup, GameStart: Title, TapHint (FadeGroup), Volume
// Piece templates "ColorMatch/Piece Red" (Blue, Green, Yellow): Collider2D, Body2D,
// FallingPiece, tagged with their colour.
#include "platform/scene/scene.h"

namespace content::minigames {

inline constexpr const char* kColorMatchScene = "ColorMatch";

// Registers the piece templates, the sounds and the scene.
void registerColorMatch(eng::World& world);

}  // namespace content::minigames
