/*
 * Draws two sprites and synthesises sound clips in memory. Each public function looks its name up
 * in the world's resources first and registers what it makes. Both sound functions append samples
 * through one shared routine, which lets a melody grow note by note in one clip.
 */
#include "content/minigames/simple_media.h"

#include <cmath>
#include <numbers>

#include "platform/resources/resources.h"

namespace content::minigames {

namespace {
constexpr int kRate = 22050;

void addTone(std::vector<int16_t>& out, const ToneSpec& s, uint32_t& noiseState) {
  int n = int(s.seconds * kRate);
  double phase = 0;
  // A length that rounds down to 0 samples skips the loop, so the division by n never sees zero.
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n);
    float hz = s.startHz + (s.endHz - s.startHz) * t;
    // Adding up phase keeps the wave continuous while the pitch glides. Halfway from 400 to 800 Hz
    // the step is for 600 Hz, about 0.171 radians.
    phase += 2 * std::numbers::pi * hz / kRate;
    float v;
    if (s.noise) {
      noiseState = noiseState * 1664525u + 1013904223u;
      // The shift leaves 24 bits, so the value is never negative; the remainder 0 to 2000 becomes
      // -1 to 1.
      v = float(int32_t(noiseState >> 8) % 2001 - 1000) / 1000.0f;
    } else if (s.square) {
      v = std::sin(phase) >= 0 ? 0.6f : -0.6f;
    } else {
      v = float(std::sin(phase));
    }
    // The attack lasts about 110 samples. Starting at zero and fading almost to zero avoids clicks
    // between notes.
    float attack = std::min(1.0f, float(i) / (0.005f * kRate));
    float env = attack * (1 - t);
    // A volume above 1 could exceed the 16-bit range.
    out.push_back(int16_t(std::lround(v * env * s.volume * 32767)));
  }
}
}  // namespace

std::shared_ptr<eng::Sprite> squareSprite(eng::World& world) {
  if (auto s = world.resources().get<eng::Sprite>("minigames/square")) return s;
  auto tex = eng::Texture::make("minigames/square", 8, 8);
  tex->smooth = false;
  auto sprite = eng::Sprite::fromTexture("minigames/square", tex);
  sprite->pixelsPerUnit = 8;
  world.resources().add<eng::Sprite>("minigames/square", sprite);
  return sprite;
}

std::shared_ptr<eng::Sprite> discSprite(eng::World& world) {
  if (auto s = world.resources().get<eng::Sprite>("minigames/disc")) return s;
  const int size = 64;
  auto tex = eng::Texture::make("minigames/disc", size, size, eng::Color::clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (float(x) + 0.5f) / size * 2 - 1, dy = (float(y) + 0.5f) / size * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // (1 - d) * 32 is the distance inside the rim in pixels, so alpha ramps over one pixel and
      // corners stay clear.
      float a = std::clamp((1 - d) * size * 0.5f, 0.0f, 1.0f);
      tex->setPixel(x, y, {1, 1, 1, a});
    }
  auto sprite = eng::Sprite::fromTexture("minigames/disc", tex);
  sprite->pixelsPerUnit = size;
  world.resources().add<eng::Sprite>("minigames/disc", sprite);
  return sprite;
}

std::shared_ptr<eng::AudioClip> tone(eng::World& world, const std::string& name, ToneSpec shape) {
  // The name alone is the key: a second call with another shape returns the first clip.
  if (auto c = world.resources().get<eng::AudioClip>(name)) return c;
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  uint32_t noise = 12345;
  addTone(clip->samples, shape, noise);
  world.resources().add<eng::AudioClip>(name, clip);
  return clip;
}

std::shared_ptr<eng::AudioClip> melody(eng::World& world, const std::string& name,
                                       std::initializer_list<float> notes, float noteSeconds, float volume) {
  if (auto c = world.resources().get<eng::AudioClip>(name)) return c;
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  uint32_t noise = 1;
  for (float hz : notes) {
    // A rest has the same sample count as a note, which keeps the beat even.
    if (hz <= 0)
      clip->samples.insert(clip->samples.end(), size_t(noteSeconds * kRate), 0);
    else
      addTone(clip->samples, {hz, hz, noteSeconds, volume, true, false}, noise);
  }
  world.resources().add<eng::AudioClip>(name, clip);
  return clip;
}

}  // namespace content::minigames
