#pragma once
// Inside the audio layer (not for game code): who owns which mixer channel. The first channels are reserved,
// one per source that has called Play(); the rest are a shared pool for one-shots.
#include <memory>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace vel {

class AudioClip;

namespace MixerChannels {
// A channel of its own for a source (grows the mixer when all are taken); -1 without a device.
int TakeReserved();
void GiveBack(int channel);
// A pool channel for a one-shot: a free one, else the oldest one-shot's.
int TakeOneShot();
// The source that started what plays on a channel (0 when none), and the clip kept alive for it.
void SetOwner(int channel, int sourceId, std::shared_ptr<const AudioClip> clip);
int Owner(int channel);
bool IsSounding(int channel);
// The source's volume for what plays on the channel; the mixer gets it times its mix's volume.
void Volume(int channel, float volume, Audio::AudioMix mix);
// A channel that just started: held at once while the audio is paused.
void Started(int channel);
void Halt(int channel);
// Channels [first, end) of the one-shot pool.
int PoolBegin();
int PoolEnd();
}  // namespace MixerChannels

// The voice stream follows the voice volume, mute and pause (audio.cpp calls these).
namespace VoiceStreamHooks {
void ApplyVolume(bool muted, float voiceMix);
void ApplyPause(bool paused);
void Close();
}  // namespace VoiceStreamHooks

// Frees the decoded samples of every clip (before the device closes).
void ReleaseAllClipChunks();

namespace Audio {
struct PlayRecord;
void Record(PlayRecord record);
}  // namespace Audio

}  // namespace vel
