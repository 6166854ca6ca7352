// The mini-games' effects, mixed from the same parts as the slime game's sounds: soft sines
// and filtered noise with quick attacks and smooth decays, never shrill.
#include <cmath>

#include "content/sounds/sound_synth.h"
#include "content/sounds/synth_parts.h"

namespace content::sounds {

namespace {

size_t at(double seconds) {
  return size_t(seconds * kSampleRate);
}

// A tone gliding from f0 to f1 (exponentially) over `seconds`, with a soft attack and an
// exponential decay of `decay` per second; `body` mixes in a quiet octave for warmth.
void addSweep(std::vector<double>& x, size_t start, double f0, double f1, double seconds, double gain,
              double decay, double body = 0.2) {
  const size_t n = at(seconds);
  double phase = 0;
  for (size_t i = 0; i < n && start + i < x.size(); ++i) {
    double t = double(i) / kSampleRate;
    double u = double(i) / double(n);
    double f = f0 * std::pow(f1 / f0, u);
    phase += kTwoPi * f / kSampleRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t * decay) * (1 - u * u);
    x[start + i] += gain * env * (std::sin(phase) + body * std::sin(2 * phase));
  }
}

// Band-passed noise around `centre`, swelling in over `rise` seconds and dying away.
void addAir(std::vector<double>& x, size_t start, double seconds, double gain, double centre, double q,
            double rise, uint64_t seed) {
  Noise noise(seed);
  BandPass band;
  const size_t n = at(seconds);
  for (size_t i = 0; i < n && start + i < x.size(); ++i) {
    double t = double(i) / kSampleRate;
    double u = double(i) / double(n);
    double env = std::min(1.0, t / std::max(rise, 1e-3)) * (1 - u) * (1 - u);
    x[start + i] += gain * env * band.step(noise.next(), centre, q);
  }
}

std::vector<int16_t> finish(std::vector<double>& x, double peak) {
  fadeOut(x);
  return toPcm(x, peak);
}

}  // namespace

std::vector<int16_t> kick() {
  std::vector<double> x(at(0.16));
  addSweep(x, 0, 190, 80, 0.14, 1.0, 18, 0.1);
  addAir(x, 0, 0.1, 1.2, 1400, 1.2, 0.002, 401);
  return finish(x, 0.42);
}

std::vector<int16_t> bounce(int variant) {
  std::vector<double> x(at(variant == 0 ? 0.16 : 0.1));
  if (variant == 0) {
    addSweep(x, 0, 240, 150, 0.15, 1.0, 16, 0.3);
    addSweep(x, at(0.01), 480, 300, 0.08, 0.25, 30, 0);
  } else {
    addSweep(x, 0, 620, 1100, 0.09, 1.0, 30, 0.15);
  }
  return finish(x, 0.4);
}

std::vector<int16_t> swish() {
  std::vector<double> x(at(0.5));
  addAir(x, 0, 0.32, 1.6, 1100, 1.6, 0.12, 402);
  addNote(x, at(0.1), 1318.5, 0.38, 0.45);  // E6
  return finish(x, 0.42);
}

std::vector<int16_t> combo() {
  std::vector<double> x(at(0.55));
  addNote(x, 0, 880.0, 0.3, 0.7);           // A5
  addNote(x, at(0.09), 1318.5, 0.42, 0.8);  // E6
  return finish(x, 0.42);
}

std::vector<int16_t> jump() {
  std::vector<double> x(at(0.2));
  addSweep(x, 0, 330, 760, 0.18, 1.0, 9, 0.25);
  return finish(x, 0.38);
}

std::vector<int16_t> swap() {
  std::vector<double> x(at(0.24));
  addSweep(x, 0, 700, 300, 0.1, 0.8, 12, 0.2);
  addSweep(x, at(0.09), 300, 620, 0.12, 0.8, 10, 0.2);
  addAir(x, 0, 0.2, 0.9, 1800, 1.0, 0.05, 403);
  return finish(x, 0.38);
}

std::vector<int16_t> catchChime(int variant) {
  std::vector<double> x(at(0.45));
  const double f = variant == 0 ? 1046.5 : 1174.7;  // C6, D6
  addNote(x, 0, f, 0.42, 0.8);
  addNote(x, at(0.04), f * 1.5, 0.3, 0.3);
  return finish(x, 0.4);
}

std::vector<int16_t> miss() {
  std::vector<double> x(at(0.45));
  addSweep(x, 0, 160, 60, 0.3, 1.0, 9, 0.1);
  addSweep(x, 0, 440, 220, 0.42, 0.35, 5, 0.3);
  addAir(x, 0, 0.12, 1.0, 600, 1.2, 0.002, 404);
  return finish(x, 0.45);
}

std::vector<int16_t> gameOver() {
  std::vector<double> x(at(1.25));
  const double notes[] = {587.3, 493.9, 392.0};  // D5, B4, G4
  for (int i = 0; i < 3; ++i) addNote(x, at(0.2 * i), notes[i], i == 2 ? 0.95 : 0.45, 0.7);
  addSweep(x, at(0.4), 196, 150, 0.7, 0.25, 3, 0.4);  // a soft low tail under the last note
  return finish(x, 0.42);
}

std::vector<int16_t> ringBreak() {
  std::vector<double> x(at(0.3));
  addAir(x, 0, 0.2, 2.0, 650, 1.2, 0.002, 405);
  addAir(x, at(0.02), 0.14, 0.6, 1100, 2.5, 0.002, 406);
  addNote(x, at(0.03), 1174.7, 0.25, 0.4);  // D6
  return finish(x, 0.42);
}

std::vector<int16_t> fall() {
  std::vector<double> x(at(0.7));
  addSweep(x, 0, 900, 180, 0.68, 0.9, 1.5, 0.1);
  return finish(x, 0.4);
}

std::vector<int16_t> tick() {
  std::vector<double> x(at(0.12));
  addNote(x, 0, 880.0, 0.12, 0.8);
  return finish(x, 0.35);
}

std::vector<int16_t> go() {
  std::vector<double> x(at(0.6));
  addNote(x, 0, 1318.5, 0.55, 0.7);
  addNote(x, at(0.02), 1760.0, 0.5, 0.35);
  return finish(x, 0.42);
}

std::vector<int16_t> runnerTune() {
  // Six bars of a pentatonic figure over a soft bass, 0.2 s a step; the last note's tail is cut
  // short and every note ends inside the loop, so it repeats cleanly.
  const double step = 0.2;
  const double melody[] = {523.3, 659.3, 784.0,  659.3, 587.3,  784.0, 880.0, 784.0,
                           659.3, 784.0, 1046.5, 880.0, 784.0,  659.3, 587.3, 0,
                           523.3, 659.3, 784.0,  880.0, 1046.5, 880.0, 784.0, 0};  // 0: a rest
  const double bass[] = {130.8, 196.0, 174.6, 196.0, 130.8, 196.0};                // one a bar of four steps
  const size_t steps = std::size(melody);
  std::vector<double> x(at(step * double(steps)));
  for (size_t i = 0; i < steps; ++i)
    if (melody[i] > 0) addNote(x, at(step * double(i)), melody[i], step * 1.6, 0.45);
  for (size_t b = 0; b < std::size(bass); ++b)
    addSweep(x, at(step * 4 * double(b)), bass[b], bass[b], step * 3.6, 0.35, 2, 0.5);
  // Join the end to the start: the last 30 ms fade out and the first 5 ms fade in.
  fadeOut(x, 0.03);
  const size_t in = at(0.005);
  for (size_t i = 0; i < in; ++i) x[i] *= double(i) / double(in);
  return toPcm(x, 0.3);
}

}  // namespace content::sounds
