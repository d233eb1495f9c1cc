#pragma once
// A sound source on a scene object. Play() runs the source's own clip on a mixer channel reserved for
// this source (from the start, looping when `loop` is set: that is how music plays); PlayOneShot()
// runs a clip on a shared pool of channels, so effects overlap each other and the source's own clip.
// A source of the music mix streams an OGG clip as it plays instead of decoding it whole.
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = true;
  // Which volume setting it follows besides its own (the game's music source follows the music's).
  Audio::AudioMix mix = Audio::AudioMix::Sound;

  float Volume() const { return volume_; }
  // Clamped to 0..1; a playing clip follows at once.
  void SetVolume(float volume);

  // Starts `clip` from its beginning (a missing clip plays silence).
  void Play();
  // Stops the source's clip and its one-shots.
  void Stop();
  // True while the source's clip or one of its one-shots is sounding.
  bool IsPlaying() const;
  // True while the source's own clip (not a one-shot) is sounding.
  bool IsPlayingClip() const;
  // Plays `oneShot` once at volume x volumeScale, overlapping whatever else plays. Null does nothing.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

  static void Fields(FieldTable<AudioSource>& t);

 private:
  float volume_ = 1;
  int channel_ = -1;      // the reserved channel, taken at the first Play
  bool playing_ = false;  // Play() called and not stopped (the record-only fallback reads it)
};

// Registers AudioSource with the loaders.
void RegisterAudioComponents();

}  // namespace vel
