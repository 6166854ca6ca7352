#pragma once
// The game's sounds, made by code: soft wet squelch loops for the squish, short pitch-dropping
// pops for the release, a click, two small chimes for the creator, the pickup sounds of coins
// and gems and the home screen's music loop. Each function returns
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
// A coin collected: a bright two-note "bling".
std::vector<int16_t> coinPickup();
// A gem collected: a quick sparkling run of high notes over a shimmer.
std::vector<int16_t> gemPickup();
// The home screen's background music: four bars of soft chords, a mellow bass and a gentle
// marimba line (C, A minor, F, G at 92 beats a minute). Notes that ring past the end are folded
// back onto its start, so the loop joins without a seam.
std::vector<int16_t> homeMusic();

}  // namespace content::sounds
