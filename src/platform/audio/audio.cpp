/*
 * Opens the SDL_mixer device, shares out its channels and keeps both the volumes and the log of
 * plays. A single State joins the two halves: the Audio functions change device-wide settings, and
 * the MixerChannels functions act on one channel. Low channel numbers are lent to sources until
 * given back, while the pool above them serves one-shots and recycles its oldest. Volume and pause
 * settings made while the device is closed are stored, and Open applies the volumes once the
 * channels exist.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <memory>
#include <set>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_channels.h"
#include "platform/audio/music_stream.h"
#include "platform/base/log.h"
#include "platform/base/math.h"

namespace vel {
namespace {

constexpr int kFrequency = 44100;
// 1024 frames at 44100 Hz is about 23 ms of sound per chunk.
constexpr int kChunkSize = 1024;
// The dummy driver plays to nothing, and SDL's audio thread sleeps a chunk at a time (in whole
// milliseconds, rounded down) and two more on closing: small chunks there let the game leave within a
// few milliseconds. 64 samples sleep 1 ms; below that the sleep rounds to nothing and the thread spins.
constexpr int kSilentChunkSize = 64;
// Must stay above zero, because TakeReserved grows the range by doubling it.
constexpr int kInitialReserved = 8;
constexpr int kPoolChannels = 24;
constexpr size_t kMaxRecords = 4096;
constexpr int kPoolGroup = 1;

// While the device is open, the four vectors have one entry per mixer channel, reserved ones first
// and then the pool, so they must be resized together.
struct State {
  bool open = false;
  bool triedOpen = false;
  bool ownsSdlAudio = false;
  int reserved = 0;  // channels [0, reserved) belong to sources
  std::set<int> freeReserved;
  std::vector<int> owner;     // by channel
  std::vector<float> volume;  // the source's volume, by channel
  std::vector<Audio::AudioMix> mix;
  float mixVolume[3] = {1, 1, 1};
  float musicDuck = 1;
  bool muted = false;
  bool paused = false;
  // Holds a share in each channel's clip, so the clip outlives its other owners while it is
  // assigned here.
  std::vector<std::shared_ptr<const AudioClip>> playing;
  std::vector<Audio::PlayRecord> log;
};

State& S() {
  static auto* s = new State;  // kept to the end: sources and clips may still call in at exit
  return *s;
}

bool OpenMixer() {
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool silent = driver && std::string_view(driver) == "dummy";
  return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, silent ? kSilentChunkSize : kChunkSize) == 0;
}

// Growing from 8 to 16 reserved channels moves the pool from 8..31 to 16..39. Callers only ever
// grow the range.
void LayOutChannels(int reserved) {
  State& s = S();
  int old = s.reserved;
  s.reserved = reserved;
  Mix_AllocateChannels(reserved + kPoolChannels);
  // The pool always sits after the reserved channels; whatever played there is halted when they move.
  Mix_HaltGroup(kPoolGroup);
  // Old group tags are cleared first; otherwise channels 8..15 would still count as pool after
  // growing to 16, and a one-shot could take a source's channel.
  Mix_GroupChannels(0, reserved + kPoolChannels - 1, -1);
  Mix_GroupChannels(reserved, reserved + kPoolChannels - 1, kPoolGroup);
  Mix_ReserveChannels(reserved);
  // Reserved channels keep what they play; the pool starts empty.
  s.owner.resize(static_cast<size_t>(reserved + kPoolChannels), 0);
  s.volume.resize(s.owner.size(), 1);
  s.mix.resize(s.owner.size(), Audio::AudioMix::Sound);
  s.playing.resize(static_cast<size_t>(reserved + kPoolChannels), nullptr);
  // Former pool channels that are now reserved lose their old owner and clip here too.
  for (size_t c = static_cast<size_t>(old); c < s.owner.size(); ++c) {
    s.owner[c] = 0;
    s.playing[c] = nullptr;
  }
  for (int c = old; c < reserved; ++c) s.freeReserved.insert(c);
}

// A music source at 0.5, with the mix at 0.8 and a duck of 0.5, gives 0.2; times 128 plus 0.5 this
// truncates to 26.
int MixerVolume(const State& s, size_t channel) {
  if (s.muted) return 0;
  float v = Clamp01(s.volume[channel]) * s.mixVolume[static_cast<int>(s.mix[channel])];
  if (s.mix[channel] == Audio::AudioMix::Music) v *= s.musicDuck;
  return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f);
}

void ApplyVolumes(const State& s) {
  if (!s.open) return;
  VoiceStreamHooks::ApplyVolume(s.muted, s.mixVolume[static_cast<int>(Audio::AudioMix::Voice)]);
  for (size_t c = 0; c < s.volume.size(); ++c) Mix_Volume(static_cast<int>(c), MixerVolume(s, c));
}

}  // namespace

namespace Audio {

void SetMixVolume(AudioMix mix, float volume) {
  State& s = S();
  s.mixVolume[static_cast<int>(mix)] = Clamp01(volume);
  ApplyVolumes(s);
}

float MixVolume(AudioMix mix) { return S().mixVolume[static_cast<int>(mix)]; }

void SetMusicDuck(float factor) {
  State& s = S();
  s.musicDuck = Clamp01(factor);
  ApplyVolumes(s);
}

float MusicDuck() { return S().musicDuck; }

void SetMuted(bool muted) {
  State& s = S();
  s.muted = muted;
  ApplyVolumes(s);
}

bool Muted() { return S().muted; }

// The flag is kept even while closed, since Started reads it to hold channels that begin during a
// pause.
void SetPaused(bool paused) {
  State& s = S();
  s.paused = paused;
  if (!s.open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
  VoiceStreamHooks::ApplyPause(paused);
}

bool Paused() { return S().paused; }

bool Open() {
  State& s = S();
  if (s.open) return true;
  if (s.triedOpen) return false;
  // Remembers a failed attempt, so later calls return at once instead of probing devices again;
  // Close clears it.
  s.triedOpen = true;
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Warning(std::string("Audio: no OGG decoder: ") + Mix_GetError());
  // SDL_AUDIODRIVER (headless runs set "dummy") or the system's device, then the dummy driver.
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO))
    s.ownsSdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  s.open = (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && OpenMixer();
  if (!s.open) {
    // Copied before the next SDL calls can replace the error text.
    std::string why = SDL_GetError();
    if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The override priority beats the SDL_AUDIODRIVER environment variable. SDL picks its driver
    // at init, hence the quit before and the new init after.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    s.ownsSdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    s.open = s.ownsSdlAudio && OpenMixer();
    if (!s.open) {
      Log::Warning("Audio: cannot open any sound device: " + why);
      return false;
    }
    Log::Info("Audio: no sound device (" + why + "); mixing silently");
  }
  s.freeReserved.clear();
  s.reserved = 0;
  LayOutChannels(kInitialReserved);
  ApplyVolumes(s);
  return true;
}

void UseDummyDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

// Channels are halted before the clips and their chunks are released, so the mixer is no longer
// reading them. Mix volumes, duck, mute, pause and the play log survive for the next Open.
void Close() {
  State& s = S();
  if (s.open) {
    VoiceStreamHooks::Close();
    Mix_HaltChannel(-1);
    MusicChannel::ForgetAll();
    s.playing.clear();
    s.owner.clear();
    s.volume.clear();
    s.mix.clear();
    ReleaseAllClipChunks();
    Mix_CloseAudio();
    if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsSdlAudio = false;
  }
  s.open = false;
  s.triedOpen = false;
  s.reserved = 0;
  s.freeReserved.clear();
}

bool IsOpen() { return S().open; }

std::string DriverName() {
  const char* d = S().open ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

const std::vector<PlayRecord>& PlayLog() { return S().log; }
void ClearPlayLog() { S().log.clear(); }

const char* KindName(PlayRecord::Kind kind) {
  switch (kind) {
    case PlayRecord::Kind::Play:
      return "play";
    case PlayRecord::Kind::OneShot:
      return "oneshot";
    case PlayRecord::Kind::Stop:
      return "stop";
  }
  return "?";
}

// Internal: sources append through this.
void Record(PlayRecord record) {
  auto& log = S().log;
  // Dropping the oldest 1024 at once leaves 3072, so the costly shift at the front happens only
  // once per 1024 further records.
  if (log.size() >= kMaxRecords) log.erase(log.begin(), log.begin() + kMaxRecords / 4);
  log.push_back(std::move(record));
}

}  // namespace Audio

namespace MixerChannels {

// Hands out the lowest free channel, or -1 while closed. Running out doubles the range, which cuts
// off one-shots still playing in the pool.
int TakeReserved() {
  State& s = S();
  if (!s.open) return -1;
  if (s.freeReserved.empty()) LayOutChannels(s.reserved * 2);
  int c = *s.freeReserved.begin();
  s.freeReserved.erase(s.freeReserved.begin());
  return c;
}

// Pool channels and the -1 of a failed take are ignored.
void GiveBack(int channel) {
  State& s = S();
  if (!s.open || channel < 0 || channel >= s.reserved) return;
  Halt(channel);
  s.freeReserved.insert(channel);
}

// Prefers an idle pool channel, then cuts off the one playing longest, and falls back on the
// pool's first. The owner and clip entries keep their former values until SetOwner replaces them.
int TakeOneShot() {
  State& s = S();
  if (!s.open) return -1;
  int c = Mix_GroupAvailable(kPoolGroup);
  if (c < 0) c = Mix_GroupOldest(kPoolGroup);
  if (c < 0) c = s.reserved;
  Mix_HaltChannel(c);
  return c;
}

void SetOwner(int channel, int sourceId, std::shared_ptr<const AudioClip> clip) {
  State& s = S();
  if (channel < 0 || channel >= static_cast<int>(s.owner.size())) return;
  s.owner[static_cast<size_t>(channel)] = sourceId;
  s.playing[static_cast<size_t>(channel)] = std::move(clip);
}

// Zero means that nobody owns the channel or that the number is out of range.
int Owner(int channel) {
  State& s = S();
  if (channel < 0 || channel >= static_cast<int>(s.owner.size())) return 0;
  return s.owner[static_cast<size_t>(channel)];
}

// A paused channel still counts as sounding, because Mix_Playing ignores pauses.
bool IsSounding(int channel) {
  State& s = S();
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.owner.size())) return false;
  return Mix_Playing(channel) != 0;
}

// Stores the source's own volume and mix, so that ApplyVolumes can recompute the result when a
// mix, duck or mute changes.
void Volume(int channel, float volume, Audio::AudioMix mix) {
  State& s = S();
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.volume.size())) return;
  s.volume[static_cast<size_t>(channel)] = Clamp01(volume);
  s.mix[static_cast<size_t>(channel)] = mix;
  Mix_Volume(channel, MixerVolume(s, static_cast<size_t>(channel)));
}

// Call this after playback has begun, since Mix_Pause has no effect on an idle channel.
void Started(int channel) {
  if (S().open && S().paused && channel >= 0) Mix_Pause(channel);
}

void Halt(int channel) {
  State& s = S();
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.owner.size())) return;
  Mix_HaltChannel(channel);
  MusicChannel::Forget(channel);
  s.owner[static_cast<size_t>(channel)] = 0;
  s.playing[static_cast<size_t>(channel)] = nullptr;
}

// The pool is the half-open range from PoolBegin to PoolEnd: 8 to 32 at first, 16 to 40 after one
// doubling, and empty while closed. Ask again after TakeReserved, which may move it.
int PoolBegin() { return S().reserved; }
int PoolEnd() { return static_cast<int>(S().owner.size()); }

}  // namespace MixerChannels

}  // namespace vel
