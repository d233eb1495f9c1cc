/*
 * Plays one voice line at a time through SDL_mixer's music slot, apart from the numbered channels,
 * and measures voice files. Playback works on one shared State, and starting a line releases the
 * one before. A line can be stopped by its own hold or by the global audio pause, and
 * ApplyPauseNow() joins the two so that it resumes only when neither is set. Inspect() leaves the
 * playing line alone and decodes its bytes into a separate chunk.
 */
#include "platform/audio/voice_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/audio/mixer_channels.h"
#include "platform/base/math.h"
#include "platform/core/time.h"

namespace vel {
namespace {

struct State {
  Mix_Music* music = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> bytes;  // the stream reads them while it sounds
  std::string name;
  // Release() leaves this alone, so a hold outlasts the line and applies to the next one.
  bool held = false;
};

State& S() {
  static auto* s = new State;  // kept to the end, like the rest of the audio layer
  return *s;
}

// The music is freed before the bytes, because it reads them in place.
void Release(State& s) {
  if (s.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(s.music);
  }
  s.music = nullptr;
  s.bytes.reset();
  s.name.clear();
}

void ApplyPauseNow(const State& s) {
  if (!s.music) return;
  if (s.held || Audio::Paused())
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}

// The identification header of a Vorbis stream: the first packet of the first page.
bool ReadHeader(const std::vector<uint8_t>& b, int& channels, int& rate) {
  // 58 bytes is the shortest possible first page: a 27-byte header, one segment size and the
  // 30-byte identification packet.
  if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
  const size_t segments = b[26];
  const size_t at = 27 + segments;
  if (b.size() < at + 16 || b[at] != 1 || std::memcmp(&b[at + 1], "vorbis", 6) != 0) return false;
  channels = b[at + 11];
  // The rate is little-endian: 44 AC 00 00 in hex is 44100. The top byte is shifted as unsigned to
  // avoid signed overflow; a value too large for int turns negative and is refused below.
  rate = static_cast<int>(b[at + 12] | (b[at + 13] << 8) | (b[at + 14] << 16) | (uint32_t(b[at + 15]) << 24));
  return channels > 0 && rate > 0;
}

}  // namespace

namespace VoiceStreamHooks {

void ApplyVolume(bool muted, float voiceMix) {
  if (!Audio::IsOpen()) return;
  // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90.
  Mix_VolumeMusic(muted ? 0 : static_cast<int>(Clamp01(voiceMix) * MIX_MAX_VOLUME + 0.5f));
}

// The argument is ignored and Audio::Paused() is asked instead, so it must already give the new
// state.
void ApplyPause(bool) { ApplyPauseNow(S()); }

void Close() { Release(S()); }

}  // namespace VoiceStreamHooks

namespace VoiceStream {

bool Play(std::shared_ptr<const std::vector<uint8_t>> bytes, const std::string& name, std::string* why) {
  State& s = S();
  // Runs before the new bytes are checked, so a refused line still silences the old one.
  Release(s);
  int channels = 0, rate = 0;
  if (!bytes || !ReadHeader(*bytes, channels, rate)) {
    if (why) *why = "not an OGG Vorbis stream";
    return false;
  }
  s.name = name;
  s.bytes = std::move(bytes);
  // The name and bytes stay set, so Current() names the line while IsSounding() is false. No play
  // is recorded.
  if (!Audio::Open()) return true;  // no device: the line still runs its course, unheard
  SDL_RWops* rw = SDL_RWFromConstMem(s.bytes->data(), static_cast<int>(s.bytes->size()));
  s.music = rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr;
  if (!s.music) {
    if (why) *why = std::string("cannot be opened (") + Mix_GetError() + ")";
    s.bytes.reset();
    s.name.clear();
    return false;
  }
  // Set before the start so that the first samples already have the right level.
  VoiceStreamHooks::ApplyVolume(Audio::Muted(), Audio::MixVolume(Audio::AudioMix::Voice));
  if (Mix_PlayMusic(s.music, 0) != 0) {
    if (why) *why = std::string("cannot be played (") + Mix_GetError() + ")";
    Release(s);
    return false;
  }
  // A line started during a hold or pause waits at its beginning.
  ApplyPauseNow(s);
  Audio::PlayRecord r;
  r.source = "Voice";
  r.clip = name;
  r.volume = MixerVolume();
  r.time = Time::TimeSinceStart();
  Audio::Record(std::move(r));
  return true;
}

void Stop() { Release(S()); }

void SetHeld(bool held) {
  State& s = S();
  if (s.held == held) return;
  s.held = held;
  ApplyPauseNow(s);
}

bool Held() { return S().held; }

bool IsSounding() { return S().music && Mix_PlayingMusic() && !Mix_PausedMusic(); }

const std::string& Current() { return S().name; }

// Passing -1 reads the volume without changing it.
float MixerVolume() { return Audio::IsOpen() ? static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0; }

Facts Inspect(const std::vector<uint8_t>& bytes) {
  Facts f;
  if (!ReadHeader(bytes, f.channels, f.rate)) {
    f.error = "not an OGG Vorbis stream";
    return f;
  }
  if (!Audio::Open()) {
    f.error = "no audio device to decode with";
    return f;
  }
  // The chunk comes out in the device's format, so the measurements below describe converted
  // samples, while f.channels and f.rate stay the file's own.
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!c) {
    f.error = std::string("cannot be decoded (") + Mix_GetError() + ")";
    return f;
  }
  int frequency = 0, outChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &outChannels);
  if (format != AUDIO_S16SYS || frequency <= 0 || outChannels <= 0) {
    Mix_FreeChunk(c);
    f.error = "the mixer does not give 16-bit samples";
    return f;
  }
  const auto* samples = reinterpret_cast<const int16_t*>(c->abuf);
  const size_t n = c->alen / sizeof(int16_t);
  double sum = 0;
  size_t full = 0;
  int peak = 0;
  for (size_t i = 0; i < n; ++i) {
    // Widened first, since -32768 has no positive 16-bit counterpart. It gives 32768 and so a peak
    // of exactly 1.
    const int v = std::abs(static_cast<int>(samples[i]));
    peak = std::max(peak, v);
    if (v >= 32767) ++full;
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  // n counts the samples of all channels together: 176400 in stereo at 44100 Hz is 2 seconds.
  f.seconds = static_cast<double>(n) / outChannels / frequency;
  f.peak = static_cast<float>(peak) / 32768.0f;
  f.rms = n ? static_cast<float>(std::sqrt(sum / n) / 32768.0) : 0;
  f.clipped = n ? static_cast<double>(full) / n : 0;
  f.ok = true;
  Mix_FreeChunk(c);
  return f;
}

}  // namespace VoiceStream
}  // namespace vel
