#pragma once
// The building blocks every made sound is mixed from: a deterministic noise source, two small
// filters, bubbles and bell notes, the end fade and the conversion to 16-bit samples with a
// soft clip. Shared by the slime game's sounds and the mini-games' effects.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/sounds/sound_synth.h"

namespace content::sounds {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Small deterministic noise source (xorshift64*), white in -1..1.
class Noise {
 public:
  explicit Noise(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    uint64_t r = s_ * 0x2545F4914F6CDD1Dull;
    return double(r >> 11) / double(1ull << 52) - 1.0;
  }
  double uniform(double a, double b) { return a + (b - a) * (next() * 0.5 + 0.5); }

 private:
  uint64_t s_;
};

// Chamberlin state-variable filter; band-pass output, stable for the low centre frequencies used
// here.
struct BandPass {
  double low = 0, band = 0;
  double step(double in, double freq, double q) {
    double f = 2 * std::sin(kPi * std::min(freq, kSampleRate / 6.0) / kSampleRate);
    double high = in - low - band / q;
    band += f * high;
    low += f * band;
    return band;
  }
};

struct LowPass {
  double y = 0;
  double step(double in, double freq) {
    double a = 1 - std::exp(-kTwoPi * freq / kSampleRate);
    y += a * (in - y);
    return y;
  }
};

// Scales the peak to `peak` of full scale and converts. Soft-clips on the way so that no
// sample is ever harsh even if a bubble lands on a swell.
inline std::vector<int16_t> toPcm(const std::vector<double>& x, double peak) {
  double maxAbs = 1e-9;
  for (double v : x) maxAbs = std::max(maxAbs, std::abs(v));
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    double v = std::tanh(1.2 * x[i] / maxAbs) / std::tanh(1.2) * peak;
    out[i] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  return out;
}

// A short fade at the end of a one-shot, so a note cut off by the clip's length ends in silence.
inline void fadeOut(std::vector<double>& x, double seconds = 0.02) {
  size_t n = std::min(x.size(), size_t(seconds * kSampleRate));
  for (size_t i = 0; i < n; ++i) x[x.size() - 1 - i] *= double(i) / double(n);
}

// A short rising sine chirp with a quick decay: the sound of one small wet bubble.
inline void addBubble(std::vector<double>& x, size_t at, double f0, double f1, double seconds, double gain) {
  size_t n = size_t(seconds * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && at + i < x.size(); ++i) {
    double t = double(i) / double(n);
    double f = f0 * std::pow(f1 / f0, t);
    phase += kTwoPi * f / kSampleRate;
    double env = std::sin(kPi * std::min(1.0, t * 8)) * std::exp(-5 * t);
    x[at + i] += gain * env * std::sin(phase);
  }
}

// A bell-like note: a sine with a quiet octave and fifth, soft attack, long decay.
inline void addNote(std::vector<double>& x, size_t at, double freq, double seconds, double gain) {
  size_t n = size_t(seconds * kSampleRate);
  for (size_t i = 0; i < n && at + i < x.size(); ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min(1.0, t / 0.006) * std::exp(-t * 6.0);
    double w = kTwoPi * freq * t;
    x[at + i] += gain * env * (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w));
  }
}

}  // namespace content::sounds
