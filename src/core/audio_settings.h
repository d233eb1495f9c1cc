#pragma once
// The player's volumes as stored settings: the music's, the sounds' and the voices' volume (0..1) and mute.
// Load() applies what is stored; each setter stores and applies at once.
#include <string>

namespace vel::AudioSettings {

// Stored-settings keys: decimal volumes 0..1, and "1" or "0".
inline constexpr const char* kMusicVolumeKey = "music_volume";
inline constexpr const char* kSoundVolumeKey = "sound_volume";
inline constexpr const char* kVoiceVolumeKey = "voice_volume";
inline constexpr const char* kMuteKey = "mute";

// Reads the stored values (a bad one gives one warning and the default: full volume, not muted) and
// hands them to the audio layer.
void Load();

float MusicVolume();
float SoundVolume();
float VoiceVolume();
bool Muted();
void SetMusicVolume(float volume);
void SetSoundVolume(float volume);
void SetVoiceVolume(float volume);
void SetMuted(bool muted);

}  // namespace vel::AudioSettings
