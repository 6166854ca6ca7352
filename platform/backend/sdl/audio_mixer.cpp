/*
 * Makes SDL_mixer channels follow the voices held by the engine. On each sync, every live voice is
 * matched by id to a playback entry, and follow() starts, pauses, restarts or adjusts its channel;
 * entries whose voice has gone are then halted or left to ring out. Clips are converted to the
 * device format once and cached, and chunks point into those cached bytes, so the bytes must
 * outlive the chunks. channelOwner_ holds the voice id on each channel, with 0 for free, and must
 * be reset whenever a channel is given up.
 */
#include "platform/backend/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/log.h"

namespace eng::sdl {

namespace {
constexpr int kChannels = 32;
}

std::shared_ptr<AudioMixer> AudioMixer::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = std::string("no sound device: ") + Mix_GetError();
    // No mixer exists yet whose destructor could undo the init, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<AudioMixer> m(new AudioMixer());
  // Conversion and byte offsets use the values reported here, not the ones requested above.
  Mix_QuerySpec(&m->frequency_, &m->format_, &m->channelsOut_);
  Mix_AllocateChannels(kChannels);
  m->channelOwner_.assign(kChannels, 0);
  return m;
}

AudioMixer::~AudioMixer() {
  // Channels stop first, so that nothing is playing from a chunk while it is freed.
  Mix_HaltChannel(-1);
  for (auto& [id, p] : playing_)
    if (p.tail) Mix_FreeChunk(p.tail);
  for (Playing& p : ringing_)
    if (p.tail) Mix_FreeChunk(p.tail);
  for (auto& [clip, c] : chunks_)
    if (c.chunk) Mix_FreeChunk(c.chunk);  // QuickLoad chunks do not own their bytes
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer::Converted* AudioMixer::convert(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return nullptr;
  auto it = chunks_.find(clip.get());
  // The cache is keyed by address, and a new clip can be allocated where a dead one was. The
  // expired owner reveals this, and the stale sound is discarded.
  if (it != chunks_.end() && it->second.owner.expired()) {
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
    it = chunks_.end();
  }
  // An entry without a chunk is an earlier failure. It stays cached, so a bad clip logs its
  // warning once and not on every sync.
  if (it != chunks_.end()) return it->second.chunk ? &it->second : nullptr;

  Converted& c = chunks_[clip.get()];
  c.owner = clip;
  c.bytesPerFrame = int(SDL_AUDIO_BITSIZE(format_) / 8) * channelsOut_;
  const int ch = clip->channels, rate = clip->sampleRate;
  if (ch < 1 || ch > 8 || rate < 1000 || rate > 384000 || clip->samples.size() < size_t(ch)) {
    log::warning("sound '" + clip->name + "' cannot be played (" + std::to_string(ch) + " channels at " +
                 std::to_string(rate) + " Hz, " + std::to_string(clip->samples.size()) + " samples)");
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(ch), rate, format_, Uint8(channelsOut_), frequency_) < 0) {
    log::warning("sound '" + clip->name + "' cannot be converted: " + std::string(SDL_GetError()));
    return nullptr;
  }
  const size_t frames = clip->samples.size() / size_t(ch);  // a trailing partial frame is dropped
  const size_t bytes = frames * size_t(ch) * sizeof(int16_t);
  // SDL converts in place, so the buffer needs room for the largest intermediate size. Going from
  // mono to stereo at the same rate and sample size, 2000 bytes grow to 4000.
  c.data.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(c.data.data(), clip->samples.data(), bytes);
  cvt.buf = c.data.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log::warning("sound '" + clip->name + "' cannot be converted: " + std::string(SDL_GetError()));
    return nullptr;
  }
  c.data.resize(cvt.needed ? size_t(cvt.len_cvt) : bytes);
  // Shrinking can move the bytes, so it has to come before the chunk takes their address.
  c.data.shrink_to_fit();
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), Uint32(c.data.size()));
  return c.chunk ? &c : nullptr;
}

// Does nothing to an entry without a channel or tail, so it can be called on any entry. The
// channel is stopped before its tail chunk is freed.
void AudioMixer::halt(Playing& p) {
  if (p.channel >= 0) {
    Mix_HaltChannel(p.channel);
    channelOwner_[size_t(p.channel)] = 0;
  }
  if (p.tail) Mix_FreeChunk(p.tail);
  p.tail = nullptr;
  p.channel = -1;
  p.paused = false;
}

void AudioMixer::start(const AudioVoice& voice, bool loop, Playing& p, int volume, bool fromBeginning) {
  Converted* c = convert(voice.clip);
  if (!c) return;
  // Time is cut to a whole frame before it is scaled to bytes, or the samples could start in the
  // middle of a frame. At 44100 Hz in 16-bit stereo, 1.5 s is 66150 frames of 4 bytes, so 264600.
  size_t offset =
      fromBeginning ? 0 : size_t(std::max(0.0, voice.position) * frequency_) * size_t(c->bytesPerFrame);
  if (offset >= c->data.size()) {
    if (!loop) return;  // nothing left to hear
    offset = 0;
  }
  // Our own free channel, so its volume is set before the first sample plays.
  int channel = -1;
  // Both tests matter: a channel that has fallen silent may still belong to an entry that has not
  // yet noticed, and taking it would leave two entries on one channel.
  for (int i = 0; i < kChannels; ++i)
    if (channelOwner_[size_t(i)] == 0 && !Mix_Playing(i)) {
      channel = i;
      break;
    }
  if (channel < 0) return;  // every channel busy: silent until one frees up
  Mix_Chunk* chunk = c->chunk;
  int loops = loop ? -1 : 0;
  if (offset > 0) {
    // SDL_mixer cannot start a chunk midway, so a chunk over the rest of the samples plays
    // once; a looping voice goes on with the whole clip when it ends.
    p.tail = Mix_QuickLoad_RAW(c->data.data() + offset, Uint32(c->data.size() - offset));
    chunk = p.tail;
    loops = 0;
  }
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    if (p.tail) Mix_FreeChunk(p.tail);
    p.tail = nullptr;
    return;
  }
  channelOwner_[size_t(channel)] = voice.id;
  p.channel = channel;
  p.paused = false;
}

void AudioMixer::follow(const AudioVoice& voice, bool loop, int volume, Playing& p) {
  // A channel that ended by itself: free it; a looping voice continues with the whole clip.
  if (p.channel >= 0 && !Mix_Playing(p.channel)) {
    bool wasTail = p.tail != nullptr;
    channelOwner_[size_t(p.channel)] = 0;
    if (p.tail) Mix_FreeChunk(p.tail);
    p.tail = nullptr;
    p.channel = -1;
    p.paused = false;
    // The device can finish slightly before the engine's own clock does. Without this flag the
    // start further down would play the end of the sound again.
    p.done = true;
    if (loop && wasTail && !voice.paused) {
      start(voice, loop, p, volume, true);
      p.done = false;
    }
  }
  // A seek or a changed loop flag needs a new chunk or loop count, so the channel is given up and
  // started again from the voice's position.
  if (voice.seek != p.seek || loop != p.loop) {
    halt(p);
    p.seek = voice.seek;
    p.loop = loop;
    p.done = false;
  }
  // This also retries voices that found no free channel earlier; they come in at their current
  // position, not at the beginning.
  if (p.channel < 0 && !p.done && !voice.paused) start(voice, loop, p, volume, false);
  if (p.channel < 0) return;
  if (voice.paused && !p.paused) {
    Mix_Pause(p.channel);
    p.paused = true;
  } else if (!voice.paused && p.paused) {
    Mix_Resume(p.channel);
    p.paused = false;
  }
  Mix_Volume(p.channel, volume);
}

void AudioMixer::sync(World& world) {
  // Entries still unmarked after the sources have been visited belong to voices that no longer
  // exist.
  for (auto& [id, p] : playing_) p.seen = false;
  const float listener = AudioListener::volume(world);
  if (AudioSystem* sys = world.system<AudioSystem>()) {
    sys->forEachSource([&](const AudioSource& source) {
      auto each = [&](const AudioVoice& v, bool loop) {
        auto [it, fresh] = playing_.try_emplace(v.id);
        Playing& p = it->second;
        // A new entry adopts the voice's current values, so follow() does not take them for a seek
        // or a loop change.
        if (fresh) {
          p.seek = v.seek;
          p.loop = loop;
        }
        p.seen = true;
        // Source volume 0.5, scale 1 and listener 0.5 give 0.25, which is 32 of SDL_mixer's 128. A
        // large one-shot scale stops at full volume.
        float gain = std::clamp(source.voiceVolume(v) * listener, 0.0f, 1.0f);
        follow(v, loop, int(std::lround(gain * MIX_MAX_VOLUME)), p);
      };
      if (const AudioVoice* clip = source.clipVoice()) each(*clip, source.loop);
      for (const AudioVoice& v : source.oneShots()) each(v, false);
    });
  }
  // Voices the engine stopped (or whose source is gone) stop sounding now; voices that played
  // to their end ring out what the device still holds of them.
  releaseRungOut();
  const std::vector<uint64_t> none;
  const AudioSystem* sys = world.system<AudioSystem>();
  const std::vector<uint64_t>& finished = sys ? sys->finishedThisFrame() : none;
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    Playing& p = it->second;
    // The finished list covers only the latest engine frame, so sync has to run after each one; a
    // voice that ended in a skipped frame would be cut off.
    const bool playedOut = std::find(finished.begin(), finished.end(), it->first) != finished.end();
    if (playedOut && p.channel >= 0 && !p.paused && Mix_Playing(p.channel))
      ringing_.push_back(p);  // keeps its channel (and tail chunk) until the channel is done
    else
      halt(p);
    // The ringing copy now owns the tail chunk, so the entry is erased without freeing it.
    it = playing_.erase(it);
  }
  // convert() replaces a dead clip's entry only when its address is used again; this sweep frees
  // the rest.
  if (++frames_ % 600 == 0)
    std::erase_if(chunks_, [](auto& kv) {
      if (!kv.second.owner.expired()) return false;
      if (kv.second.chunk) Mix_FreeChunk(kv.second.chunk);
      return true;
    });
}

void AudioMixer::releaseRungOut() {
  std::erase_if(ringing_, [this](Playing& p) {
    if (Mix_Playing(p.channel)) return false;
    // Until this point the channel still counts as owned, so start() cannot hand it to another
    // voice.
    channelOwner_[size_t(p.channel)] = 0;
    if (p.tail) Mix_FreeChunk(p.tail);
    return true;
  });
}

// Paused channels are included, since SDL_mixer counts them as playing; voices that are ringing
// out are not. A volume of -1 reads the level without changing it.
std::vector<MixerChannel> AudioMixer::channels() const {
  std::vector<MixerChannel> out;
  for (const auto& [id, p] : playing_)
    if (p.channel >= 0 && Mix_Playing(p.channel))
      out.push_back({id, p.channel, p.paused, Mix_Volume(p.channel, -1)});
  std::sort(out.begin(), out.end(),
            [](const MixerChannel& a, const MixerChannel& b) { return a.voice < b.voice; });
  return out;
}

}  // namespace eng::sdl
