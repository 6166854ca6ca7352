/*
 * Plays a script on the game with a clock around each step and turns the samples into JSON. The
 * script runner calls TimedHost::step, which appends to the caller's FrameTiming; toJson
 * summarises the lists afterwards.
 */
#include "app/frame_timing.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#ifdef SLIME_HAVE_SDL
#include "platform/backend/sdl/sdl_platform.h"
#endif

namespace game_app {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class TimedHost : public ScriptHost {
 public:
  TimedHost(GameApp& app, FrameTiming& timing) : app_(app), timing_(timing) {}
  eng::World& world() override { return app_.world(); }
  void step() override {
    const auto start = Clock::now();
    app_.step();
    timing_.frameMs.push_back(msSince(start));
    const auto drawn = Clock::now();
#ifdef SLIME_HAVE_SDL
    if (app_.window()) app_.window()->window().finish();
#endif
    // Added without a window too, as a value near 0, so index i means the same frame in both
    // lists.
    timing_.gpuWaitMs.push_back(msSince(drawn));
  }
  bool stopped() const override {
    return app_.stopped();
  }
  bool screenshot(const std::filesystem::path& file, std::string& error) override {
    return app_.screenshot(file, error);
  }

 private:
  GameApp& app_;
  FrameTiming& timing_;
};

void summary(std::ostream& out, std::vector<double> ms) {
  // An empty list would divide by zero and wrap size() - 1 below.
  if (ms.empty()) {
    out << "{}";
    return;
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  // Picks a sample without interpolating: with 10 samples, 0.5 gives index 5 and 0.95 gives index
  // 9. The min keeps the index in range.
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  out << "{\"mean\":" << sum / double(ms.size()) << ",\"median\":" << at(0.5) << ",\"p95\":" << at(0.95)
      << ",\"max\":" << ms.back() << "}";
}

}  // namespace

std::string FrameTiming::toJson() const {
  std::vector<double> total(frameMs.size());
  for (size_t i = 0; i < frameMs.size(); ++i)
    total[i] = frameMs[i] + (i < gpuWaitMs.size() ? gpuWaitMs[i] : 0);
  std::ostringstream out;
  out.precision(4);
  size_t slowest = 0;
  // The strict comparison keeps the earliest frame on a tie; with no frames the index stays 0.
  for (size_t i = 0; i < total.size(); ++i)
    if (total[i] > total[slowest]) slowest = i;
  out << "{\"frames\":" << frameMs.size() << ",\"slowest\":" << slowest << ",\"frame\":";
  summary(out, frameMs);
  out << ",\"gpuWait\":";
  summary(out, gpuWaitMs);
  out << ",\"total\":";
  summary(out, total);
  out << "}";
  return out.str();
}

std::string timeScript(GameApp& app, std::string_view script, FrameTiming& out) {
  ParsedScript parsed = parseScript(script);
  if (parsed.error) return std::to_string(parsed.error->line) + ": " + parsed.error->message;
  if (!app.start()) return "0: the game did not start";
  TimedHost host(app, out);
  std::ostringstream ignored;
  ScriptRunner runner(host, ignored);
  // Frames timed before a failure stay in out, which is appended to and not cleared here.
  if (auto failure = runner.run(parsed.commands))
    return std::to_string(failure->line) + ": " + failure->message;
  return {};
}

}  // namespace game_app
