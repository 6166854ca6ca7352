#pragma once
// The creator screen's own pictures, painted by code in the home screen's style and registered
// beside it (once per process, shared by every world; each world gets its own sprites):
//   "ui/creator_hand"     a white hand with a pointing finger (the "hold here" hint)
//   "ui/creator_tick"     a mint disc with a white tick (a finished push)
//   "ui/creator_slot"     the empty ring of a push marker
//   "ui/creator_swatch"   a white glossy blob, tinted by a colour item
//   "ui/creator_gloss"    the blob's highlight, drawn over the tint
//   "ui/creator_none"     a grey circle struck through (no colour, no decoration)
//   "ui/creator_knob"     the round handle of the push bar
#include "platform/resources/resources.h"

namespace content::creator {

void registerCreatorArt(eng::Resources& res);

}  // namespace content::creator
