#pragma once
// The play screen's own icons, drawn by code in the style of the home screen's art and
// registered beside it (once per process, shared by every world):
//   "ui/icon_sound_on"      a speaker with two sound waves
//   "ui/icon_sound_off"     the speaker crossed out
//   "ui/icon_shape_sphere"  a round glossy slime (shown while the round slime is out)
//   "ui/icon_shape_plane"   a flat, wide slime (shown while the flat slime is out)
#include "platform/resources/resources.h"

namespace content {

void registerPlayUiArt(eng::Resources& res);

}  // namespace content
