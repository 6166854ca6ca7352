/*
 * Builds the slime game's whole set of clips in one go. The first registration in the process
 * synthesises all the samples into a static list; each world then gets new clip objects filled
 * from that list and stored under the same names.
 */
#include "content/sounds/sounds.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/sounds/sound_synth.h"
#include "platform/render/media.h"
#include "platform/resources/resources.h"

namespace content {

namespace {

struct Made {
  std::string name;
  std::vector<int16_t> samples;
};

// Synthesising takes a few milliseconds; every world of a test run shares the same samples.
const std::vector<Made>& madeSounds() {
  static const std::vector<Made> made = [] {
    std::vector<Made> out;
    // The index picks both name and variant: 0 pairs "Squish_1" with variant 0.
    for (int i = 0; i < kSquishSoundCount; ++i) out.push_back({squishSoundName(i), sounds::squishLoop(i)});
    for (int i = 0; i < kSlimeOutSoundCount; ++i)
      out.push_back({slimeOutSoundName(i), sounds::slimeOutPop(i)});
    out.push_back({"Click", sounds::click()});
    out.push_back({"Step_Done", sounds::stepDone()});
    out.push_back({"Create_End", sounds::createEnd()});
    out.push_back({"Coin_Pickup", sounds::coinPickup()});
    out.push_back({"Gem_Pickup", sounds::gemPickup()});
    out.push_back({"Music_Home", sounds::homeMusic()});
    return out;
  }();
  return made;
}

}  // namespace

std::string squishSoundName(int index) {
  return "Squish_" + std::to_string(index + 1);
}
std::string slimeOutSoundName(int index) {
  return "Slime_Out_" + std::to_string(index + 1);
}

void registerSounds(eng::World& world) {
  eng::Resources& res = world.resources();
  // "Click" stands for the whole set: if the world already has a clip of that name, none of the
  // others are added either.
  if (res.get<eng::AudioClip>("Click")) return;
  for (const Made& m : madeSounds()) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = m.name;
    clip->sampleRate = sounds::kSampleRate;
    clip->channels = 1;
    clip->samples = m.samples;
    res.add<eng::AudioClip>(m.name, std::move(clip));
  }
}

}  // namespace content
