/*
 * Checks how AudioSettings carries the music volume, sound volume and mute flag between the stored
 * settings and the mixer. Load reads the stored strings and applies them to Audio; the setters
 * apply a value at once and store it. Settings and Audio are both static, so the fixture gives
 * Settings an empty directory and puts the mixer back afterwards.
 */
#include "core/audio_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel {
namespace {

class AudioSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel-audio-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override {
    // The mixer state outlives the fixture, and a volume or mute left here would reach later tests
    // in the same process.
    Audio::SetMixVolume(Audio::AudioMix::Music, 1);
    Audio::SetMixVolume(Audio::AudioMix::Sound, 1);
    Audio::SetMuted(false);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

struct StoredCase {
  const char* name;
  const char *music, *sound, *mute;  // nullptr: not stored
  float wantMusic, wantSound;
  bool wantMuted;
  size_t warnings;
};

TEST_F(AudioSettingsTest, LoadAppliesWhatIsStoredAndNamesBadValues) {
  // A value that cannot be used gives way to the default and costs one warning. In the case
  // "words" the sound value -0.1 gives 1, so it is neither clamped to 0 nor left at the 0.3 of the
  // case before. An empty string counts as a bad value, while a key that is not stored is quiet.
  const StoredCase cases[] = {
      {"nothing stored", nullptr, nullptr, nullptr, 1, 1, false, 0},
      {"all set", "0.25", "0.50", "1", 0.25f, 0.5f, true, 0},
      {"silent and not muted", "0", "0.00", "0", 0, 0, false, 0},
      {"above one", "1.5", "0.3", nullptr, 1, 0.3f, false, 1},
      {"words", "loud", "-0.1", "yes", 1, 1, false, 3},
      {"empty", "", "0.7", "", 1, 0.7f, false, 2},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    // Drops the values of the previous case from memory, now that their file is gone.
    Settings::Reload();
    if (c.music) Settings::SetString(AudioSettings::kMusicVolumeKey, c.music);
    if (c.sound) Settings::SetString(AudioSettings::kSoundVolumeKey, c.sound);
    if (c.mute) Settings::SetString(AudioSettings::kMuteKey, c.mute);
    LogCapture log;
    AudioSettings::Load();
    EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Music), c.wantMusic);
    EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Sound), c.wantSound);
    EXPECT_EQ(Audio::Muted(), c.wantMuted);
    ASSERT_EQ(log.Warnings().size(), c.warnings);
    for (const std::string& w : log.Warnings())
      EXPECT_NE(w.find(Settings::FilePath()), std::string::npos) << w;
  }
}

TEST_F(AudioSettingsTest, SettersApplyAtOnceAndSurviveARestart) {
  AudioSettings::SetMusicVolume(0.4f);
  AudioSettings::SetSoundVolume(1.7f);  // clamped
  AudioSettings::SetMuted(true);
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Music), 0.4f);
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Sound), 1);
  EXPECT_TRUE(Audio::Muted());

  // Moves the mixer away from the stored values, so that only Load can bring them back.
  Audio::SetMixVolume(Audio::AudioMix::Music, 1);
  Audio::SetMuted(false);
  Settings::Reload();  // as a new start reads the file
  AudioSettings::Load();
  EXPECT_FLOAT_EQ(AudioSettings::MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(AudioSettings::SoundVolume(), 1);
  EXPECT_TRUE(AudioSettings::Muted());
  // The volume is stored as text with two decimals.
  EXPECT_EQ(Settings::GetString(AudioSettings::kMusicVolumeKey), "0.40");
}

}  // namespace
}  // namespace vel
