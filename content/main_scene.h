#pragma once
// The main scene, built by code: the managers' root and the main camera. The other managers
// and screens (screen manager, sound, the slime, touch input, lists) are added to it by the
// modules that own them.
#include "platform/scene/scene.h"

namespace content {

// Builds the main scene into the world's active scene:
//   Managers                     root
//     GameMng                    GameMng (m_gameDataMng wired)
//     GameDataMng                GameDataMng
//     GameSesionMng              GameSesionMng
//   Main Camera                  Camera, tag "MainCamera"
//   UI, Canvas_All               the home screen (content/home/home_screen.h)
void buildMainScene(eng::World& world);

}  // namespace content
