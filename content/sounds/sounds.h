#pragma once
// The game's sound clips, registered by name as eng::AudioClip media:
//   "Squish_1" .. "Squish_6"         the squish loops of the sound chooser's "1" to "6"
//   "Slime_Out_1" .. "Slime_Out_3"   release pops, one drawn per release
//   "Click"                          buttons
//   "Step_Done", "Create_End"        the creator's step-done and creation-finished effects
#include <string>

#include "platform/scene/scene.h"

namespace content {

constexpr int kSquishSoundCount = 6;
constexpr int kSlimeOutSoundCount = 3;

std::string squishSoundName(int index);    // 0-based: "Squish_1" for 0
std::string slimeOutSoundName(int index);  // 0-based: "Slime_Out_1" for 0

// Makes every clip (once per process; each world gets its own clip objects) and adds it to the
// world's resources. A second call does nothing.
void registerSounds(eng::World& world);

}  // namespace content
