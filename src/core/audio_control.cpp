/*
 * Creates the music and effects sources, publishes them in the shared MCtrl state, and switches
 * the music source between menu and game clips. OnCreate has to run before music can sound,
 * because the play methods look the source up there. lastAudioClip carries the game's choice
 * across a spell of menu music.
 */
#include "core/audio_control.h"

#include "core/m_ctrl.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace vel {

void AudioControl::Fields(FieldTable<AudioControl>& t) {
  t.Add("music_Menu", &AudioControl::music_Menu);
  t.Add("music_M22", &AudioControl::music_M22);
  t.Add("clip_Ouch", &AudioControl::clip_Ouch);
  t.Add("clip_Select", &AudioControl::clip_Select);
  t.Add("clip_Nyam", &AudioControl::clip_Nyam);
  t.Add("clip_Bonus", &AudioControl::clip_Bonus);
  t.Add("clip_Jump", &AudioControl::clip_Jump);
  t.Add("clip_Water", &AudioControl::clip_Water);
}

void AudioControl::OnCreate() {
  MCtrl::audCrl = this;
  MCtrl::soundControl = gameObject()->AddComponent<AudioSource>();
  MCtrl::musicControl = gameObject()->AddComponent<AudioSource>();
  if (AudioSource* music = MCtrl::musicControl.Get()) music->mix = Audio::AudioMix::Music;
}

void AudioControl::PlayGameMusic(const AudioClip* clip, bool /*isLoop*/) {
  if (AudioSource* music = MCtrl::musicControl.Get()) {
    music->clip = clip ? AudioClipRef(clip) : music_M22;
    music->playOnAwake = false;
    music->loop = true;  // game music always loops
    music->Play();
  }
  // Stored outside the check, so a request made while there is no music source is still kept for
  // PlayLastMusic. A null clip is stored as null, which selects music_M22 again next time.
  lastAudioClip = AudioClipRef(clip);
}

void AudioControl::PlayMenuMusic() {
  AudioSource* music = MCtrl::musicControl.Get();
  if (!music) return;
  music->clip = music_Menu;
  music->playOnAwake = false;
  music->loop = true;
  music->Play();
}

void AudioControl::PlayLastMusic() { PlayGameMusic(lastAudioClip.Get(), false); }

void RegisterAudioControlComponents() { ComponentRegistry::Instance().Add<AudioControl>(); }

}  // namespace vel
