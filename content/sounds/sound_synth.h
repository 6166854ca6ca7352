#pragma once
// The game's sounds, made by code: soft wet squelch loops for the squish, short pitch-dropping
// pops for the release, a click and two small chimes for the creator. Each function returns
// 44.1 kHz mono samples and is deterministic (its own seeded noise, not the world's random), so
// every run sounds the same.
#include <cstdint>
#include <vector>

namespace content::sounds {

constexpr int kSampleRate = 44100;

// Squish loop `variant` 0..5: filtered noise under a slow swelling wobble with small wet
// bubbles; the end joins the start without a click, so it loops.
std::vector<int16_t> squishLoop(int variant);
// Release pop `variant` 0..2: a short sine burst whose pitch drops, over a soft puff.
std::vector<int16_t> slimeOutPop(int variant);
// A soft UI click.
std::vector<int16_t> click();
// A creator step is done: two soft bell notes going up.
std::vector<int16_t> stepDone();
// A creation is finished: a rising three-note chime.
std::vector<int16_t> createEnd();

}  // namespace content::sounds
