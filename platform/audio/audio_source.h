#pragma once
// Audio sources, the listener volume and the system that keeps their play state.
//
// The play state lives here in the engine, not in a sound device: which clip a source plays,
// whether it is paused, how far it has got, and the one-shot voices layered over it. The
// AudioSystem advances every playing voice by the real frame time at the start of each frame
// and ends the non-looping ones, so a headless run behaves exactly as the window does and tests
// read isPlaying() and time() without a sound card. The window backend's mixer only follows
// this state: it never decides when a sound starts or ends.
//
// Semantics game code relies on:
//   play()       starts the clip from the beginning, or resumes it when the source is paused
//                (and resumes paused one-shots); on a playing source it restarts the clip.
//   pause()      keeps the position of the clip and of every one-shot; unPause() resumes them
//                and never starts anything new.
//   stop()       ends the clip and every one-shot; the position goes back to 0.
//   playOneShot  adds a voice that plays its clip once over whatever else plays (overlap).
//   isPlaying    true while the clip or any one-shot is playing and not paused.
//   clip         assigning another clip ends the clip voice; the next play() starts it from 0.
//   mute         silences the source; its sounds keep running (positions still advance).
//   Disabling the source or deactivating its object stops it; enabling it again plays its clip
//   when playOnAwake is set. A source added to an active object is enabled at once, so
//   addComponent<AudioSource>(clip) starts playing there and then, as a source placed in a
//   scene does; set the clip after addComponent to keep it quiet until play().
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/world.h"

namespace eng {

// One sound playing on a source: its clip or a one-shot layered over it.
struct AudioVoice {
  uint64_t id = 0;  // unique per started voice; a mixer keys its channels by it
  std::shared_ptr<AudioClip> clip;
  double position = 0;    // seconds into the clip
  float volumeScale = 1;  // one-shots: the volume given to playOneShot
  bool loop = false;      // the clip voice follows the source's loop flag; one-shots never loop
  bool paused = false;
  uint64_t seek = 0;        // bumped when the position jumps (setTime), so a mixer re-seeks
  uint64_t startFrame = 0;  // the frame it started in; it first advances in the next frame
};

class AudioSource : public Cloneable<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}
  // Copies the settings, not the play state: a copy made by instantiate is silent until it is
  // enabled (and then plays when playOnAwake is set).
  AudioSource(const AudioSource& other);

  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1

  void play();
  void pause();
  void unPause();
  void stop();
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  bool isPlaying() const;
  // Seconds into the clip (the paused position while paused; 0 when stopped).
  double time() const;
  // Jumps within the clip; on a stopped source it is where the next play() starts.
  void setTime(double seconds);

  // The clip voice, when the clip is started (playing or paused).
  const AudioVoice* clipVoice() const;
  const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
  // The volume a mixer gives `voice`: 0 when muted, else volume * the voice's scale (the
  // listener volume is applied by the mixer on top).
  float voiceVolume(const AudioVoice& voice) const { return mute ? 0.0f : volume_ * voice.volumeScale; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  bool clipVoiceLive() const { return clipVoice_ && clipVoice_->clip == clip; }
  bool canPlay(const char* what);
  void enlist();
  // Moves every playing voice on; the ids of voices that reach their end go to `finished`.
  void advance(double seconds, uint64_t frame, std::vector<uint64_t>& finished);

  float volume_ = 1;
  std::optional<AudioVoice> clipVoice_;
  std::vector<AudioVoice> oneShots_;
  double startAt_ = 0;  // where the next fresh play() starts (setTime on a stopped source)
  bool enlisted_ = false;
};

// Keeps the engine's sound state moving: at the start of each frame, after input, every playing
// voice advances by the real frame time (sound is not slowed by the time scale) and the
// non-looping voices that reached their end are over. Added once per world by installAudio.
class AudioSystem : public System {
 public:
  void afterInput(World& world) override;

  // Sources that have played at least once and still exist, in the order they first played.
  template <class Fn>
  void forEachSource(Fn&& fn) const {
    for (const Handle<AudioSource>& h : sources_)
      if (AudioSource* s = h.get()) fn(*s);
  }
  void enlist(AudioSource& source) { sources_.emplace_back(&source); }
  // The voices that played to their end in this frame's advance (not the stopped ones). A mixer
  // lets their sound ring out: a clip shorter than a frame would otherwise be cut off in the
  // sound device before it is heard.
  const std::vector<uint64_t>& finishedThisFrame() const { return finished_; }

 private:
  std::vector<Handle<AudioSource>> sources_;
  std::vector<uint64_t> finished_;
};

// The global listener volume (0..1) of one world, applied on top of every source's volume. It
// lasts as long as the world, across scene loads.
class AudioListener {
 public:
  static float volume(World& world);
  static void setVolume(World& world, float volume);
};

// Adds the AudioSystem to `world` unless it has one. Both backends call it.
AudioSystem& installAudio(World& world);

}  // namespace eng
