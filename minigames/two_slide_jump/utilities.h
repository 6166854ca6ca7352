#pragma once
// Helpers of the two-lane jump game: the shuffle on the OS's cryptographic random source,
// stored bools, and sound effects on a source.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/random/crypto_random.h"
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class Utilities {
 public:
  // Fisher-Yates with unbiased single-byte draws from the OS random source. Lists of more than
  // 255 items cannot be drawn from one byte: they are left as they are, with a log line.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    if (n > 255) {
      eng::log::warning("Utilities.Shuffle: lists of more than 255 items are not shuffled");
      return;
    }
    while (n > 1) {
      uint8_t b = 0;
      const size_t limit = n * (255 / n);
      do {
        if (!eng::cryptoRandomBytes(&b, 1)) return;
      } while (!(b < limit));
      size_t k = b % n;
      n--;
      std::swap(list[k], list[n]);
    }
  }

  static void SetBool(eng::World& world, std::string_view name, bool booleanValue);
  static bool GetBool(eng::World& world, std::string_view name);

  static void PlaySFX(eng::AudioSource* source, const std::shared_ptr<eng::AudioClip>& clip, bool loop);
  // Plays one clip of the list, drawn with the source's world's random source.
  static void PlaySFX(eng::AudioSource* source, const std::vector<std::shared_ptr<eng::AudioClip>>& clip,
                      bool loop);
  static void StopSFX(eng::AudioSource* source);
};

}  // namespace game::TwoSlideJump
