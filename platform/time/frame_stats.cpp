/*
 * Stores frame timings in recording order and computes statistics from them only on request. A
 * summary copies the requested tail into a scratch vector, one quantity at a time, and selects
 * ranks there, so the stored order that tail and last-frame lookups rely on stays intact.
 */
#include "platform/time/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// The value at fraction q of the sorted values (nearest rank), 0 for none.
double rank(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  // Rounds to the nearest index: 600 values at 0.95 give 569.55, so index 569. Four values at 0.5
  // give index 2, the upper middle one, without averaging.
  size_t k = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

}  // namespace

FrameParts FrameStats::Sample::parts() const {
  return {game, render, gpu, swap};
}

void FrameStats::add(const FrameParts& p) {
  samples_.push_back({float(p.gameMs), float(p.renderMs), float(p.gpuMs), float(p.swapMs)});
}

std::optional<FrameParts> FrameStats::last() const {
  if (samples_.empty()) return std::nullopt;
  return samples_.back().parts();
}

FrameSummary FrameStats::summary(size_t count) const {
  FrameSummary s;
  size_t n = count == 0 ? samples_.size() : std::min(count, samples_.size());
  s.frames = n;
  if (n == 0) return s;
  // One buffer serves every column: rank() reorders it but keeps its values, so p95 and median can
  // share a fill.
  std::vector<double> v(n);
  auto column = [&](auto pick) {
    for (size_t i = 0; i < n; ++i) v[i] = pick(samples_[samples_.size() - n + i]);
  };
  column([](const Sample& x) { return x.parts().totalMs(); });
  s.maxMs = *std::max_element(v.begin(), v.end());
  s.p95Ms = rank(v, 0.95);
  s.medianMs = rank(v, 0.5);
  column([](const Sample& x) { return double(x.game); });
  s.medianParts.gameMs = rank(v, 0.5);
  column([](const Sample& x) { return double(x.render); });
  s.medianParts.renderMs = rank(v, 0.5);
  column([](const Sample& x) { return double(x.gpu); });
  s.medianParts.gpuMs = rank(v, 0.5);
  column([](const Sample& x) { return double(x.swap); });
  s.medianParts.swapMs = rank(v, 0.5);
  return s;
}

double FrameStats::fps(size_t count) const {
  size_t n = std::min(count, samples_.size());
  double ms = 0;
  for (size_t i = samples_.size() - n; i < samples_.size(); ++i) ms += samples_[i].parts().totalMs();
  // Total frames over total time, not a mean of rates: 10 ms and 30 ms give 50. Unlike in
  // summary(), count 0 selects no frames and yields 0.
  return ms > 0 ? 1000.0 * double(n) / ms : 0;
}

std::string formatSummary(const FrameSummary& s) {
  // Longer text would be cut to 255 characters.
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "frames %zu: median %.2f ms, p95 %.2f ms, max %.2f ms (medians: game %.2f, render %.2f, "
                "gpu wait %.2f, swap %.2f ms)",
                s.frames, s.medianMs, s.p95Ms, s.maxMs, s.medianParts.gameMs, s.medianParts.renderMs,
                s.medianParts.gpuMs, s.medianParts.swapMs);
  return buf;
}

}  // namespace eng
