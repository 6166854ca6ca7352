#include "content/sounds/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/sounds/synth_parts.h"

namespace content::sounds {

namespace {

// A mallet note for the music: a sine with a quick wooden attack and a soft fourth partial.
// `x` is a loop: what rings past its end is added to its start.
void addMallet(std::vector<double>& x, double atSeconds, double freq, double seconds, double gain) {
  const size_t at = size_t(atSeconds * kSampleRate), n = size_t(seconds * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t * 3.2);
    double w = kTwoPi * freq * t;
    double v = std::sin(w) + 0.18 * std::sin(4 * w) * std::exp(-t * 14);
    x[(at + i) % x.size()] += gain * env * v;
  }
}

// A held pad chord: detuned sines with a slow swell and release, in loop space like addMallet.
void addPad(std::vector<double>& x, double atSeconds, const std::vector<double>& freqs, double seconds,
            double gain) {
  const size_t at = size_t(atSeconds * kSampleRate);
  const double release = 0.9;
  const size_t n = size_t((seconds + release) * kSampleRate);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min(1.0, t / 0.6) * (t < seconds ? 1.0 : std::exp(-(t - seconds) * 5));
    double v = 0;
    for (double f : freqs)
      v += std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * f * 1.004 * t + 1.0);
    x[(at + i) % x.size()] += gain * env * v / double(freqs.size());
  }
}

double noteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

std::vector<int16_t> squishLoop(int variant) {
  // Per variant: length, wobble rate (whole cycles per loop, so the swell loops), filter
  // centre, resonance and how many bubbles.
  struct Shape {
    double seconds;
    int wobbleCycles;
    double centre;
    double q;
    int bubbles;
    double bubbleLow;
  };
  static constexpr Shape kShapes[6] = {
      {2.0, 3, 420, 2.2, 7, 260},  {2.0, 4, 600, 1.8, 10, 340}, {2.4, 3, 320, 2.6, 6, 220},
      {1.6, 4, 760, 1.6, 12, 420}, {2.2, 5, 520, 2.0, 9, 300},  {1.8, 2, 380, 3.0, 8, 240},
  };
  const Shape& s = kShapes[std::clamp(variant, 0, 5)];
  Noise noise(uint64_t(100 + variant));
  const size_t n = size_t(s.seconds * kSampleRate);
  const size_t fade = size_t(0.08 * kSampleRate);  // the tail mixed into the head to close the loop
  std::vector<double> x(n + fade);

  BandPass body;
  LowPass warm;
  for (size_t i = 0; i < x.size(); ++i) {
    double t = double(i) / kSampleRate;
    double cycle = kTwoPi * s.wobbleCycles * t / s.seconds;
    // The swell of a slime being kneaded: slow, never silent, a second ripple on top.
    double wobble = 0.55 + 0.35 * std::sin(cycle) + 0.1 * std::sin(2.0 * cycle + 1.3);
    // The centre frequency sweeps with the swell: the "wet" vowel of the squelch.
    double centre = s.centre * (0.75 + 0.45 * (0.5 + 0.5 * std::sin(cycle - 0.6)));
    double v = body.step(noise.next(), centre, s.q);
    x[i] = warm.step(v, 1800) * wobble;
  }
  // Bubbles only in the first n samples, away from the end, so the cross-fade stays clean.
  for (int b = 0; b < s.bubbles; ++b) {
    size_t at = size_t(noise.uniform(0.02, s.seconds - 0.15) * kSampleRate);
    double f0 = noise.uniform(s.bubbleLow, s.bubbleLow * 1.6);
    addBubble(x, at, f0, f0 * noise.uniform(1.8, 2.6), noise.uniform(0.03, 0.06), noise.uniform(0.08, 0.16));
  }
  // Close the loop: the tail beyond n fades out while the head fades in (equal power).
  for (size_t i = 0; i < fade; ++i) {
    double a = double(i) / double(fade);
    x[i] = x[i] * std::sin(a * kPi / 2) + x[n + i] * std::cos(a * kPi / 2);
  }
  x.resize(n);
  return toPcm(x, 0.42);
}

std::vector<int16_t> slimeOutPop(int variant) {
  struct Shape {
    double from, to, seconds;
  };
  static constexpr Shape kShapes[3] = {{620, 170, 0.16}, {520, 140, 0.19}, {760, 210, 0.14}};
  const Shape& s = kShapes[std::clamp(variant, 0, 2)];
  Noise noise(uint64_t(200 + variant));
  const size_t n = size_t((s.seconds + 0.04) * kSampleRate);
  std::vector<double> x(n);
  LowPass puff;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double u = std::min(1.0, t / s.seconds);
    double f = s.to + (s.from - s.to) * std::exp(-u * 5.0);  // the drop is fast, then settles
    phase += kTwoPi * f / kSampleRate;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / (s.seconds * 0.32));
    double air = puff.step(noise.next(), 900) * std::exp(-t / 0.012);  // the little "p" of the pop
    x[i] = env * std::sin(phase) + 0.6 * air;
  }
  fadeOut(x);
  return toPcm(x, 0.5);
}

std::vector<int16_t> click() {
  const size_t n = size_t(0.03 * kSampleRate);
  std::vector<double> x(n);
  Noise noise(300);
  LowPass soft;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kSampleRate;
    double env = std::min(1.0, t / 0.0008) * std::exp(-t / 0.0045);
    x[i] = env * (std::sin(kTwoPi * 1900 * t) + 0.5 * std::sin(kTwoPi * 950 * t)) +
           0.3 * soft.step(noise.next(), 3000) * std::exp(-t / 0.002);
  }
  fadeOut(x);
  return toPcm(x, 0.35);
}

std::vector<int16_t> stepDone() {
  std::vector<double> x(size_t(0.75 * kSampleRate));
  addNote(x, 0, 784.0, 0.5, 0.7);                            // G5
  addNote(x, size_t(0.11 * kSampleRate), 1046.5, 0.6, 0.8);  // C6
  fadeOut(x);
  return toPcm(x, 0.4);
}

std::vector<int16_t> createEnd() {
  std::vector<double> x(size_t(1.3 * kSampleRate));
  addNote(x, 0, 523.25, 0.8, 0.6);                            // C5
  addNote(x, size_t(0.12 * kSampleRate), 659.25, 0.8, 0.65);  // E5
  addNote(x, size_t(0.24 * kSampleRate), 783.99, 1.0, 0.7);   // G5
  addNote(x, size_t(0.36 * kSampleRate), 1046.5, 0.9, 0.5);   // C6
  fadeOut(x);
  return toPcm(x, 0.45);
}

std::vector<int16_t> coinPickup() {
  std::vector<double> x(size_t(0.32 * kSampleRate));
  addNote(x, 0, 1318.5, 0.2, 0.7);                            // E6
  addNote(x, size_t(0.065 * kSampleRate), 1975.5, 0.25, 0.8);  // B6
  fadeOut(x);
  return toPcm(x, 0.38);
}

std::vector<int16_t> gemPickup() {
  std::vector<double> x(size_t(0.45 * kSampleRate));
  const double run[4] = {1567.98, 2093.0, 2637.0, 3136.0};  // G6 C7 E7 G7
  for (int k = 0; k < 4; ++k) addNote(x, size_t(k * 0.045 * kSampleRate), run[k], 0.28, 0.55);
  Noise noise(400);
  BandPass shimmer;
  for (size_t i = 0; i < x.size(); ++i) {
    double t = double(i) / kSampleRate;
    x[i] += 0.25 * shimmer.step(noise.next(), 6000, 4) * std::exp(-t / 0.12);
  }
  fadeOut(x);
  return toPcm(x, 0.36);
}

std::vector<int16_t> homeMusic() {
  constexpr double kBeat = 60.0 / 92.0;
  constexpr int kBeatsPerBar = 4, kBars = 4;
  std::vector<double> x(size_t(kBars * kBeatsPerBar * kBeat * kSampleRate));
  // C, A minor, F, G: pad voicings, a bass root and the marimba's eighth notes per bar.
  struct Bar {
    std::vector<int> pad;
    int bass;
    std::vector<int> line;  // eight eighths, 0 = rest
  };
  const Bar bars[kBars] = {
      {{60, 64, 67}, 48, {72, 0, 76, 79, 0, 76, 74, 0}},
      {{57, 60, 64}, 45, {72, 0, 69, 72, 0, 76, 72, 0}},
      {{53, 57, 60}, 41, {69, 0, 72, 77, 0, 76, 72, 0}},
      {{55, 59, 62}, 43, {71, 0, 74, 79, 0, 77, 74, 71}},
  };
  for (int b = 0; b < kBars; ++b) {
    const double start = b * kBeatsPerBar * kBeat;
    std::vector<double> pad;
    for (int m : bars[b].pad) pad.push_back(noteHz(m));
    addPad(x, start, pad, kBeatsPerBar * kBeat - 0.3, 0.22);
    addMallet(x, start, noteHz(bars[b].bass), 1.6, 0.34);
    addMallet(x, start + 2 * kBeat, noteHz(bars[b].bass + 7), 1.2, 0.22);
    for (int e = 0; e < 8; ++e)
      if (int m = bars[b].line[size_t(e)]) addMallet(x, start + e * kBeat / 2, noteHz(m), 0.9, 0.2);
  }
  LowPass warm;
  for (double& v : x) v = warm.step(v, 5000);
  return toPcm(x, 0.3);
}

}  // namespace content::sounds
