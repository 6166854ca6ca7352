#pragma once
// Plays the engine's sound state through SDL2_mixer.
//
// The mixer decides nothing: once per frame (end of frame, after every game hook) it looks at
// the voices of every AudioSource (platform/audio/audio_source.h) and makes the mixer channels
// match them: a new voice gets a channel, a paused voice pauses its channel (keeping the
// position), a resumed one resumes it, a voice that is gone halts its channel, a jump in
// position (setTime) or a change of the loop flag restarts the channel at the engine's position.
// Channel volume = source volume x one-shot scale x listener volume (0 when muted).
// A voice that played to its end in the engine (AudioSystem::finishedThisFrame) is not halted:
// its channel rings out the samples the device has not played yet, so a click shorter than a
// frame is still heard whole.
//
// Clips are converted to the device's format once, the first time they play, and kept while
// the clip exists (a clip's samples are not expected to change after it first plays).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

struct Mix_Chunk;

namespace eng::sdl {

struct MixerChannel {
  uint64_t voice;
  int channel;
  bool paused;
  int volume;  // 0..128
};

class AudioMixer : public System {
 public:
  // Opens the sound device; null (and the reason in `error`) when there is none. The game then
  // runs silent with the same engine sound state.
  static std::shared_ptr<AudioMixer> open(std::string* error);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  void endOfFrame(World& world) override { sync(world); }
  void sync(World& world);

  // For tests and diagnostics: the channels in use now.
  std::vector<MixerChannel> channels() const;
  size_t convertedClips() const { return chunks_.size(); }

 private:
  AudioMixer() = default;
  struct Converted {
    std::weak_ptr<AudioClip> owner;
    std::vector<uint8_t> data;  // device format
    Mix_Chunk* chunk = nullptr;
    int bytesPerFrame = 4;
  };
  struct Playing {
    int channel = -1;  // -1: not started on a channel (yet), or finished on its own
    bool paused = false;
    bool loop = false;
    uint64_t seek = 0;
    Mix_Chunk* tail = nullptr;  // a part-clip chunk when started past the beginning
    bool done = false;          // the channel ended by itself; not started again
    bool seen = false;
  };
  Converted* convert(const std::shared_ptr<AudioClip>& clip);
  void start(const AudioVoice& voice, bool loop, Playing& p, int volume, bool fromBeginning);
  void halt(Playing& p);
  void follow(const AudioVoice& voice, bool loop, int volume, Playing& p);

  void releaseRungOut();

  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::vector<Playing> ringing_;  // finished voices whose channels play their last samples
  std::unordered_map<uint64_t, Playing> playing_;
  std::vector<uint64_t> channelOwner_;  // voice per channel (0: free)
  int frequency_ = 44100;
  int channelsOut_ = 2;
  uint16_t format_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace eng::sdl
