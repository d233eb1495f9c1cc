/*
 * Starts one-shot effects and looping music on the shared audio sources, skipping a source that is
 * not registered.
 */
#include "core/audio_control.h"
#include "core/m_ctrl.h"
#include "platform/audio/audio_source.h"

namespace vel {

void MCtrl::PlayOneShot(const AudioClip* clip, const AudioClip* clipCustom) {
  const AudioClip* chosen = clipCustom ? clipCustom : clip;
  if (!chosen) return;
  if (AudioSource* source = soundControl.Get()) source->PlayOneShot(chosen);
}

void MCtrl::PlayMusic(const AudioClip* clip, float volume) {
  if (!clip) return;
  AudioSource* source = musicControl.Get();
  if (source) {
    source->clip = AudioClipRef(clip);
    source->loop = true;
    source->SetVolume(volume < 0 ? 0 : (volume > 1 ? 1 : volume));
    source->Play();
  }
  // Outside the source check, so the clip is recorded even when no music source is registered.
  if (AudioControl* control = audCrl.Get()) control->lastAudioClip = AudioClipRef(clip);
}

}  // namespace vel
