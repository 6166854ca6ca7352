/*
 * Each source's sound is a set of voices: at most one for its clip, plus a list of one-shots. The
 * playback calls only edit those voices, and AudioSystem::afterInput then moves them on once per
 * frame by unscaled time and collects the ids of those that ran out. A source must enlist with the
 * system before its voices can advance, which happens on the way through play() and playOneShot().
 * The listener volume is kept apart, in the world's services.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/services.h"

namespace eng {

namespace {

// Ids start at 1 and are shared by all worlds. The mixer relies on 0 never being a voice, since it
// marks a free channel with it.
uint64_t nextVoiceId() {
  static uint64_t counter = 0;  // main thread only, like everything that touches sources
  return ++counter;
}

AudioVoice makeVoice(World& world, std::shared_ptr<AudioClip> clip, double position, float scale, bool loop) {
  AudioVoice v;
  v.id = nextVoiceId();
  v.clip = std::move(clip);
  v.position = position;
  v.volumeScale = scale;
  v.loop = loop;
  v.startFrame = world.time().frameCount;
  return v;
}

// Advances one voice; false when a non-looping voice has reached its end.
bool advanceVoice(AudioVoice& v, double seconds, bool loop) {
  double length = v.clip ? v.clip->length() : 0.0;
  // This also keeps a zero length away from the fmod below.
  if (length <= 0) return false;  // nothing to hear, looping or not
  v.position += seconds;
  // A nanosecond of slack: frame times summed in floating point must not hold a clip that is a
  // whole number of frames long for one extra frame.
  if (v.position < length - 1e-9) return true;
  if (!loop) return false;
  // The overshoot is carried into the next pass so a loop keeps its beat: with a length of 1.0, a
  // position of 1.02 becomes 0.02. A position within the slack just below the length survives fmod
  // unchanged, so the next line turns it into 0.
  v.position = std::fmod(v.position, length);
  if (v.position >= length - 1e-9) v.position = 0;
  return true;
}

struct ListenerState {
  float volume = 1;
};

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_) {}

void AudioSource::setVolume(float v) {
  // std::clamp would let NaN through, hence the finite check. Infinity also gives 0, not 1.
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

bool AudioSource::canPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  log::warning(std::string("AudioSource on '") + gameObject().name + "' cannot " + what +
               ": it is disabled or its object is inactive (activate it first)");
  return false;
}

void AudioSource::enlist() {
  // The flag is never cleared, so a source is listed once however often it plays. Without a system
  // it stays false, and the next play tries again.
  if (enlisted_) return;
  if (AudioSystem* sys = world().system<AudioSystem>()) {
    sys->enlist(*this);
    enlisted_ = true;
    return;
  }
  static bool told = false;
  if (!told) {
    told = true;
    log::error(
        "an AudioSource played in a world without an AudioSystem: its sounds never advance "
        "(call eng::installAudio(world) when setting the world up)");
  }
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  for (AudioVoice& v : oneShots_) v.paused = false;
  if (!clip) {
    // Drops the voice left over from a clip that has since been set to null.
    clipVoice_.reset();
    return;
  }
  enlist();
  // Only a paused voice of the current clip resumes. A playing voice, or one of a replaced clip,
  // is overwritten below by a voice with a new id, which the mixer treats as a new sound.
  if (clipVoiceLive() && clipVoice_->paused) {
    clipVoice_->paused = false;
    return;
  }
  // The pending start may have been set against a longer clip: 8 seconds kept for a 10 second clip
  // becomes 3 if a 3 second clip is assigned before play(). It is used up by this one start.
  double start = std::clamp(startAt_, 0.0, clip->length());
  startAt_ = 0;
  clipVoice_ = makeVoice(world(), clip, start, 1.0f, loop);
}

void AudioSource::pause() {
  if (clipVoice_) clipVoice_->paused = true;
  for (AudioVoice& v : oneShots_) v.paused = true;
}

void AudioSource::unPause() {
  if (clipVoiceLive()) clipVoice_->paused = false;
  for (AudioVoice& v : oneShots_) v.paused = false;
}

void AudioSource::stop() {
  // Voices dropped here never reach the finished list, so the mixer cuts them instead of letting
  // them ring out.
  clipVoice_.reset();
  oneShots_.clear();
  startAt_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    log::warning("playOneShot on '" + gameObject().name + "' was given no clip; nothing plays");
    return;
  }
  if (!canPlay("play a one-shot")) return;
  enlist();
  // There is no upper limit here; the mixer clamps the final gain.
  float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  oneShots_.push_back(makeVoice(world(), std::move(oneShot), 0.0, scale, false));
}

bool AudioSource::isPlaying() const {
  if (clipVoiceLive() && !clipVoice_->paused) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return !v.paused; });
}

double AudioSource::time() const {
  return clipVoiceLive() ? clipVoice_->position : startAt_;
}

void AudioSource::setTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  double length = clip ? clip->length() : 0.0;
  // Without a clip the length is 0, so any time becomes 0.
  seconds = std::clamp(seconds, 0.0, length);
  if (clipVoiceLive()) {
    clipVoice_->position = seconds;
    ++clipVoice_->seek;
  } else {
    startAt_ = seconds;
  }
}

const AudioVoice* AudioSource::clipVoice() const {
  return clipVoiceLive() ? &*clipVoice_ : nullptr;
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::advance(double seconds, uint64_t frame, std::vector<uint64_t>& finished) {
  // Another clip was assigned: the old one is over, the new one waits for play().
  if (clipVoice_ && clipVoice_->clip != clip) clipVoice_.reset();
  if (clipVoice_) {
    clipVoice_->loop = loop;
    // The tests run left to right, so a paused voice or one started this frame is never moved by
    // advanceVoice.
    if (!clipVoice_->paused && clipVoice_->startFrame != frame && !advanceVoice(*clipVoice_, seconds, loop)) {
      finished.push_back(clipVoice_->id);
      clipVoice_.reset();
    }
  }
  std::erase_if(oneShots_, [&](AudioVoice& v) {
    if (v.paused || v.startFrame == frame || advanceVoice(v, seconds, false)) return false;
    finished.push_back(v.id);
    return true;
  });
}

void AudioSystem::afterInput(World& world) {
  const double dt = world.time().unscaledDeltaTime;
  const uint64_t frame = world.time().frameCount;
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
  // Ids stay in the list for one frame only, so a reader has to look before the next pass.
  finished_.clear();
  for (const Handle<AudioSource>& h : sources_)
    if (AudioSource* s = h.get()) s->advance(dt, frame, finished_);
}

float AudioListener::volume(World& world) {
  const ListenerState* s = world.services().get<ListenerState>();
  return s ? s->volume : 1.0f;
}

void AudioListener::setVolume(World& world, float volume) {
  ListenerState* s = world.services().get<ListenerState>();
  if (!s) s = &world.services().set(std::make_unique<ListenerState>());
  s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

AudioSystem& installAudio(World& world) {
  if (AudioSystem* s = world.system<AudioSystem>()) return *s;
  return world.addSystem<AudioSystem>();
}

}  // namespace eng
