#pragma once
// The mini-games' sound clips, made by the game's synthesiser (sound_synth.h) once per process
// and added to a world's resources under their name the first time that world asks:
//   "Arcade_Click"      buttons                 "Arcade_Kick"      a ball kicked up
//   "Arcade_Bounce"     a ball on a rim or bar  "Arcade_Blip"      a ball on a tower ring
//   "Arcade_Swish"      a ball through a net    "Arcade_Combo"     a combo
//   "Arcade_Jump"       a jump                  "Arcade_Swap"      a swap to the other side
//   "Arcade_Catch1/2"   a catch                 "Arcade_Miss"      a miss
//   "Arcade_GameOver"   the end of a run        "Arcade_Break"     a tower ring broken through
//   "Arcade_Fall"       a ball lost below       "Arcade_Tick"      a countdown second
//   "Arcade_Go"         the countdown's end     "Arcade_Tune"      the runner's looping tune
// An unknown name gives null (with a log line).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content {

std::shared_ptr<eng::AudioClip> arcadeSound(eng::World& world, const std::string& name);

// Every name above, for tools and tests.
const std::vector<std::string>& arcadeSoundNames();

}  // namespace content
