// The made sounds: registered by name, at a comfortable level, free of clicks at their ends
// (the squish loops join without a jump) and soft rather than shrill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/sounds/arcade_sounds.h"
#include "content/sounds/sounds.h"
#include "platform/render/media.h"

namespace {

// Peak, rms and mean are fractions of full scale, where 1.0 is the loudest a 16-bit sample can be.
// Brightness is a ratio of two energies, so turning a clip up or down leaves it the same.
struct Level {
  double peak, rms, mean, brightness;
};

// Needs at least one sample: with none, the divisions by the size would give NaN, so both tests
// assert a non-empty clip before calling it.
Level measure(const std::vector<int16_t>& s) {
  Level l{0, 0, 0, 0};
  double diff = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double v = s[i] / 32768.0;
    l.peak = std::max(l.peak, std::abs(v));
    l.rms += v * v;
    l.mean += v;
    if (i > 0) diff += std::pow(v - s[i - 1] / 32768.0, 2);
  }
  // Energy of the sample-to-sample change over the energy: about (2 pi f / rate)^2 for a
  // tone of frequency f, so it grows quickly with shrill content.
  l.brightness = diff / std::max(l.rms, 1e-12);
  // Until here rms holds the plain sum of squares, which the brightness division needs, so this
  // step has to come after it.
  l.rms = std::sqrt(l.rms / double(s.size()));
  l.mean /= double(s.size());
  return l;
}

TEST(SoundsTest, EveryClipIsRegisteredAtAComfortableLevel) {
  eng::World world;
  content::registerSounds(world);
  std::vector<std::string> names;
  // The order matters to the two name checks below: the squishes go in first, so names[6] is
  // Slime_Out_1 only while there are exactly six of them.
  for (int i = 0; i < content::kSquishSoundCount; ++i) names.push_back(content::squishSoundName(i));
  for (int i = 0; i < content::kSlimeOutSoundCount; ++i) names.push_back(content::slimeOutSoundName(i));
  names.insert(names.end(), {"Click", "Step_Done", "Create_End"});
  EXPECT_EQ(names.front(), "Squish_1");
  EXPECT_EQ(names[6], "Slime_Out_1");

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto clip = world.resources().get<eng::AudioClip>(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    ASSERT_FALSE(clip->samples.empty());
    Level l = measure(clip->samples);
    EXPECT_LE(l.peak, 0.55) << "never near full scale";
    EXPECT_GE(l.peak, 0.2) << "audible";
    EXPECT_LT(std::abs(l.mean), 0.01) << "no offset";
    // By the formula in measure, 0.1 is what a pure tone at about a twentieth of the sample rate
    // would score.
    EXPECT_LT(l.brightness, 0.1) << "soft, not shrill";
    bool loop = name.rfind("Squish_", 0) == 0;
    if (loop) {
      EXPECT_GE(clip->length(), 1.5);
      // The samples are widened to int before the subtraction, so even opposite extremes cannot
      // overflow. The limit of 0.05 is about 1638 steps of 32768.
      double jump = std::abs(clip->samples.back() - clip->samples.front()) / 32768.0;
      EXPECT_LT(jump, 0.05) << "the loop joins without a click";
      EXPECT_GT(l.rms, 0.05) << "a squish never falls silent";
    } else {
      EXPECT_LT(std::abs(clip->samples.back()) / 32768.0, 0.01) << "ends in silence";
      EXPECT_LT(std::abs(clip->samples.front()) / 32768.0, 0.05) << "starts softly";
    }
  }
  // Registering again keeps the same clips.
  auto first = world.resources().get<eng::AudioClip>("Click");
  content::registerSounds(world);
  EXPECT_EQ(world.resources().get<eng::AudioClip>("Click"), first);
}

TEST(SoundsTest, EveryArcadeClipIsMadeOnceAtAComfortableLevel) {
  eng::World world;
  for (const std::string& name : content::arcadeSoundNames()) {
    SCOPED_TRACE(name);
    auto clip = content::arcadeSound(world, name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(content::arcadeSound(world, name), clip) << "one clip per world";
    ASSERT_FALSE(clip->samples.empty());
    Level l = measure(clip->samples);
    EXPECT_LE(l.peak, 0.55);
    EXPECT_GE(l.peak, 0.2);
    EXPECT_LT(std::abs(l.mean), 0.01);
    EXPECT_LT(l.brightness, 0.1);
    EXPECT_LT(clip->length(), name == "Arcade_Tune" ? 6.0 : 1.5) << "an effect is short";
    EXPECT_LT(std::abs(clip->samples.back()) / 32768.0, 0.01) << "ends in silence";
    EXPECT_LT(std::abs(clip->samples.front()) / 32768.0, 0.05) << "starts softly";
  }
  // A name outside the list gives a null clip, not a silent or substitute one.
  EXPECT_FALSE(content::arcadeSound(world, "Arcade_Nothing"));
}

}  // namespace
