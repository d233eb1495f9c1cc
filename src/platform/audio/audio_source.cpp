/*
 * Plays a source's own clip on one reserved mixer channel and its one-shots on pool channels,
 * recording the calls even when nothing can be heard. Play() chooses between streaming through
 * MusicChannel and a chunk decoded whole. A channel is marked with the source's instance id once
 * its sound has started, and Stop(), OnFrame() and the playing checks find the source's sounds by
 * that id.
 */
#include "platform/audio/audio_source.h"

#include <SDL_mixer.h>

#include "platform/audio/audio.h"
#include "platform/audio/mixer_channels.h"
#include "platform/audio/music_stream.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace vel {
namespace {

void RecordCall(const AudioSource& s, Audio::PlayRecord::Kind kind, const AudioClip* clip, bool loop,
                float volume) {
  Audio::PlayRecord r;
  r.kind = kind;
  r.sourceId = s.GetInstanceID();
  r.source = s.gameObject() ? s.gameObject()->name : "";
  r.clip = clip ? clip->Name() : "";
  r.loop = loop;
  r.volume = volume;
  r.time = Time::TimeSinceStart();
  Audio::Record(std::move(r));
}

}  // namespace

void AudioSource::Fields(FieldTable<AudioSource>& t) {
  t.Add("clip", &AudioSource::clip);
  t.Add("loop", &AudioSource::loop);
  t.Add("playOnAwake", &AudioSource::playOnAwake);
  t.Add("volume", &AudioSource::volume_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  // Before the first Play() there is no channel; the value waits in volume_ and Play() applies it.
  if (channel_ >= 0) MixerChannels::Volume(channel_, volume_, mix);
}

void AudioSource::Play() {
  RecordCall(*this, Audio::PlayRecord::Kind::Play, clip.Get(), loop, volume_);
  // Set before anything can fail, because without a device IsPlayingClip() answers from this flag.
  playing_ = true;
  // Music streams from its file's bytes; everything else is decoded whole, once.
  const bool streamed = mix == Audio::AudioMix::Music && clip && !clip->IsSilent() && clip->IsOgg();
  Mix_Chunk* chunk = clip && !streamed ? clip->Chunk() : nullptr;  // opens the device on first use
  // The other path opens the device inside Chunk(); a streamed clip skips that call.
  if (streamed && !Audio::Open()) return;
  if (channel_ < 0) channel_ = MixerChannels::TakeReserved();
  if (channel_ < 0) return;
  MixerChannels::Halt(channel_);
  MixerChannels::Volume(channel_, volume_, mix);
  if (streamed) {
    std::string why;
    if (!MusicChannel::Play(channel_, clip.Shared(), loop, &why)) {
      // Marks the clip silent, so later calls no longer try to stream it.
      clip->Broken(why);
      return;
    }
  } else if (!chunk || Mix_PlayChannel(channel_, chunk, loop ? -1 : 0) < 0) {
    return;  // silence
  }
  MixerChannels::SetOwner(channel_, GetInstanceID(), clip.Shared());
  MixerChannels::Started(channel_);
}

void AudioSource::OnFrame() {
  // A streamed tune finds damage in its file only as it plays: it warns (once) and stops there.
  if (channel_ < 0 || MixerChannels::Owner(channel_) != GetInstanceID()) return;
  // The audio thread only stores the damage; the warning is logged from here.
  if (const char* damage = MusicChannel::Damage(channel_)) {
    if (clip) clip->Broken(std::string(damage) + ", found as it played", "the music stops and stays silent");
    MixerChannels::Halt(channel_);
  }
}

void AudioSource::Stop() {
  // Read before the flag and channels are cleared. Stopping an idle source records nothing.
  bool anything = playing_ || IsPlaying();
  playing_ = false;
  if (channel_ >= 0) MixerChannels::Halt(channel_);
  for (int c = MixerChannels::PoolBegin(); c < MixerChannels::PoolEnd(); ++c)
    if (MixerChannels::Owner(c) == GetInstanceID()) MixerChannels::Halt(c);
  if (anything) RecordCall(*this, Audio::PlayRecord::Kind::Stop, clip.Get(), loop, volume_);
}

bool AudioSource::IsPlayingClip() const {
  // With no device nothing measures a clip's end, so a looping clip counts as playing until Stop()
  // and one that does not loop never does.
  if (!Audio::IsOpen()) return playing_ && loop && clip && !clip->IsSilent();  // no device at all
  return channel_ >= 0 && MixerChannels::Owner(channel_) == GetInstanceID() &&
         MixerChannels::IsSounding(channel_);
}

bool AudioSource::IsPlaying() const {
  if (IsPlayingClip()) return true;
  for (int c = MixerChannels::PoolBegin(); c < MixerChannels::PoolEnd(); ++c)
    if (MixerChannels::Owner(c) == GetInstanceID() && MixerChannels::IsSounding(c)) return true;
  return false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  // Fixed for this one-shot: SetVolume() reaches only the reserved channel. Volume 0.5 with scale
  // 3 gives 1.5, clamped to 1.
  float v = Clamp01(volume_ * volumeScale);
  RecordCall(*this, Audio::PlayRecord::Kind::OneShot, oneShot, false, v);
  Mix_Chunk* chunk = oneShot->Chunk();
  if (!chunk) return;
  int c = MixerChannels::TakeOneShot();
  if (c < 0) return;
  MixerChannels::Volume(c, v, mix);
  if (Mix_PlayChannel(c, chunk, 0) >= 0) {
    // Turns the raw pointer into an owning reference, which keeps the clip alive while the channel
    // sounds.
    MixerChannels::SetOwner(c, GetInstanceID(), oneShot->weak_from_this().lock());
    MixerChannels::Started(c);
  }
}

void AudioSource::OnEnable() {
  // The field table is given volume_ itself, so a loaded 1.5 is clamped to 1 here.
  SetVolume(volume_);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Stop() needs channel_ to halt the sound, so it comes before the channel is given back.
  Stop();
  MixerChannels::GiveBack(channel_);
  channel_ = -1;
}

void RegisterAudioComponents() { ComponentRegistry::Instance().Add<AudioSource>(); }

}  // namespace vel
