/*
 * Serves the mini-games' clips on demand: a request looks in the world's resources first, then in
 * a process-wide cache of samples, and runs the synthesiser only when both miss. Each world gets
 * its own clip object, filled from the shared samples. One table of names and makers drives both
 * the lookup and the list of names, so a new sound needs just one entry there.
 */
#include "content/sounds/arcade_sounds.h"

#include <functional>
#include <map>
#include <mutex>

#include "content/sounds/sound_synth.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace content {

namespace {

using Maker = std::function<std::vector<int16_t>()>;

const std::vector<std::pair<std::string, Maker>>& makers() {
  // Makers that take a variant are wrapped to fix it: "Arcade_Catch1" is variant 0,
  // "Arcade_Catch2" variant 1.
  static const std::vector<std::pair<std::string, Maker>> list = {
      {"Arcade_Click", sounds::click},
      {"Arcade_Kick", sounds::kick},
      {"Arcade_Bounce", [] { return sounds::bounce(0); }},
      {"Arcade_Blip", [] { return sounds::bounce(1); }},
      {"Arcade_Swish", sounds::swish},
      {"Arcade_Combo", sounds::combo},
      {"Arcade_Jump", sounds::jump},
      {"Arcade_Swap", sounds::swap},
      {"Arcade_Catch1", [] { return sounds::catchChime(0); }},
      {"Arcade_Catch2", [] { return sounds::catchChime(1); }},
      {"Arcade_Miss", sounds::miss},
      {"Arcade_GameOver", sounds::gameOver},
      {"Arcade_Break", sounds::ringBreak},
      {"Arcade_Fall", sounds::fall},
      {"Arcade_Tick", sounds::tick},
      {"Arcade_Go", sounds::go},
      {"Arcade_Tune", sounds::runnerTune},
  };
  return list;
}

// Synthesising takes milliseconds; every world of a process shares the samples.
const std::vector<int16_t>* samplesOf(const std::string& name) {
  static std::mutex lock;
  // Map nodes stay put when others are inserted and nothing is erased, so a returned pointer stays
  // valid after the lock is released.
  static std::map<std::string, std::vector<int16_t>> made;
  // Held during synthesis too, so two threads asking for the same new name cannot both make it.
  std::lock_guard<std::mutex> hold(lock);
  if (auto it = made.find(name); it != made.end()) return &it->second;
  for (const auto& [n, make] : makers())
    if (n == name) return &made.emplace(name, make()).first->second;
  return nullptr;
}

}  // namespace

std::shared_ptr<eng::AudioClip> arcadeSound(eng::World& world, const std::string& name) {
  eng::Resources& res = world.resources();
  if (auto clip = res.get<eng::AudioClip>(name)) return clip;
  const std::vector<int16_t>* samples = samplesOf(name);
  if (!samples) {
    eng::log::warning("no arcade sound \"" + name + "\"");
    return nullptr;
  }
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->sampleRate = sounds::kSampleRate;
  clip->channels = 1;
  clip->samples = *samples;
  res.add<eng::AudioClip>(name, clip);
  return clip;
}

const std::vector<std::string>& arcadeSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [n, make] : makers()) out.push_back(n);
    return out;
  }();
  return names;
}

}  // namespace content
