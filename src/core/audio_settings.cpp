/*
 * Keeps three volumes and the mute switch in step between the audio layer and the stored settings.
 * Load carries the values from the settings to the audio layer, and each setter writes to both.
 * The getters ask the audio layer, so they show what is in force, not what is stored.
 */
#include "core/audio_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel::AudioSettings {
namespace {

float ReadVolume(const char* key) {
  if (!Settings::HasKey(key)) return 1;
  const std::string text = Settings::GetString(key);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // The empty test is needed because strtof leaves `end` on the terminator there. `*end` rejects
  // trailing text such as "0.5x", and isfinite rejects "nan", which strtof parses and both range
  // tests let through.
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1) {
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + key + "\" is not a volume from 0 to 1 (\"" +
                 text + "\"); using 1");
    return 1;
  }
  return v;
}

bool ReadMute() {
  if (!Settings::HasKey(kMuteKey)) return false;
  const std::string text = Settings::GetString(kMuteKey);
  if (text == "1") return true;
  if (text != "0")
    Log::Warning("Settings: " + Settings::FilePath() + ": \"" + kMuteKey + "\" is not 0 or 1 (\"" + text +
                 "\"); not muted");
  return false;
}

std::string VolumeText(float v) {
  char buf[16];
  // Two decimals lose precision: 0.456 is applied as it is but stored as "0.46", which the next
  // Load applies.
  std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(v));
  return buf;
}

// Non-finite input gives 1, even negative infinity, while -0.2 gives 0 and 1.7 gives 1.
float Clamp01(float v) { return std::isfinite(v) ? (v < 0 ? 0 : (v > 1 ? 1 : v)) : 1; }

}  // namespace

void Load() {
  Audio::SetMixVolume(Audio::AudioMix::Music, ReadVolume(kMusicVolumeKey));
  Audio::SetMixVolume(Audio::AudioMix::Sound, ReadVolume(kSoundVolumeKey));
  Audio::SetMixVolume(Audio::AudioMix::Voice, ReadVolume(kVoiceVolumeKey));
  Audio::SetMuted(ReadMute());
}

float MusicVolume() { return Audio::MixVolume(Audio::AudioMix::Music); }
float SoundVolume() { return Audio::MixVolume(Audio::AudioMix::Sound); }
float VoiceVolume() { return Audio::MixVolume(Audio::AudioMix::Voice); }
bool Muted() { return Audio::Muted(); }

void SetMusicVolume(float volume) {
  // Clamped before both uses, so the stored text passes ReadVolume's range check later.
  volume = Clamp01(volume);
  Audio::SetMixVolume(Audio::AudioMix::Music, volume);
  Settings::SetString(kMusicVolumeKey, VolumeText(volume));
}

void SetSoundVolume(float volume) {
  volume = Clamp01(volume);
  Audio::SetMixVolume(Audio::AudioMix::Sound, volume);
  Settings::SetString(kSoundVolumeKey, VolumeText(volume));
}

void SetVoiceVolume(float volume) {
  volume = Clamp01(volume);
  Audio::SetMixVolume(Audio::AudioMix::Voice, volume);
  Settings::SetString(kVoiceVolumeKey, VolumeText(volume));
}

void SetMuted(bool muted) {
  Audio::SetMuted(muted);
  Settings::SetString(kMuteKey, muted ? "1" : "0");
}

}  // namespace vel::AudioSettings
