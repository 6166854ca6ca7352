/*
 * Keeps bools in the integer store and drives sound effects on a source that may be null.
 */
#include "minigames/two_slide_jump/utilities.h"

#include "core/store_access.h"

namespace game::TwoSlideJump {

void Utilities::SetBool(eng::World& world, std::string_view name, bool booleanValue) {
  storeSetInt(world, name, booleanValue ? 1 : 0);
}

bool Utilities::GetBool(eng::World& world, std::string_view name) {
  // Only a stored 1 reads as true; a missing name falls back to 0, so false.
  return storeGetInt(world, name, 0) == 1;
}

void Utilities::PlaySFX(eng::AudioSource* source, const std::shared_ptr<eng::AudioClip>& clip, bool loop) {
  if (!source) return;
  source->loop = loop;
  // Without a clip the loop flag has still changed, but whatever the source was playing is left
  // alone.
  if (!clip) return;
  source->clip = clip;
  source->play();
}

void Utilities::PlaySFX(eng::AudioSource* source, const std::vector<std::shared_ptr<eng::AudioClip>>& clip,
                        bool loop) {
  if (!source) return;
  source->loop = loop;
  // An empty list has no index to draw, so this must come before the pick.
  if (clip.empty()) return;
  source->clip = clip[size_t(source->world().random().range(0, int(clip.size())))];
  source->play();
}

void Utilities::StopSFX(eng::AudioSource* source) {
  if (source && source->isPlaying()) source->stop();
}

}  // namespace game::TwoSlideJump
