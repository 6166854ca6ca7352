#pragma once
// The game's sounds, made by code: soft wet squelch loops for the squish, short pitch-dropping
// pops for the release, a click, two small chimes for the creator, the pickup sounds of coins
// and gems, the home screen's music loop and the mini-games' arcade effects. Each function
// returns 44.1 kHz mono samples and is deterministic (its own seeded noise, not the world's
// random), so every run sounds the same.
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

// ---- the mini-games' effects (arcade_synth.cpp) ----
// A soft thump with a puff of air: a ball kicked up.
std::vector<int16_t> kick();
// A rubbery bounce: `variant` 0 a low boing (a ball on a rim or a bar), 1 a short rising blip
// (a ball on a tower ring).
std::vector<int16_t> bounce(int variant);
// A ball dropping through a net: a breathy swell and a bright ping.
std::vector<int16_t> swish();
// A combo: two quick bell notes going up.
std::vector<int16_t> combo();
// A jump: a springy rising sweep.
std::vector<int16_t> jump();
// A swap to the other side: a quick down-and-up whoosh.
std::vector<int16_t> swap();
// A catch, `variant` 0 or 1: a bright bell note (two pitches, so catches do not tire the ear).
std::vector<int16_t> catchChime(int variant);
// A miss: a dull thud under a falling tone.
std::vector<int16_t> miss();
// Game over: three falling notes.
std::vector<int16_t> gameOver();
// A ring broken through: a crunchy burst with a small chime.
std::vector<int16_t> ringBreak();
// A ball falling out of the view: a falling whistle.
std::vector<int16_t> fall();
// The countdown: a short tick, and the chime of "go".
std::vector<int16_t> tick();
std::vector<int16_t> go();
// A cheerful running tune that loops without a click (4.8 s).
std::vector<int16_t> runnerTune();

}  // namespace content::sounds
