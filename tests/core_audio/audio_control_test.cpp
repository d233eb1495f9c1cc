/*
 * Checks how AudioControl chooses and plays music and effects, read back from the play log that
 * Audio keeps. Creating the component fills the static handles in MCtrl: itself, a sound source
 * and a music source. Calls on the control or on MCtrl then add records to the log, and the tests
 * look at the newest one. The log outlives a single test, so SetUp clears it before the component
 * is created.
 */
#include "core/audio_control.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "../audio/wav_fixture.h"
#include "core/m_ctrl.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace vel {
namespace {

using Kind = Audio::PlayRecord::Kind;

class AudioControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before SDL opens an audio device; the last argument replaces a value that is
    // already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the machine's speakers
    Audio::ClearPlayLog();
    menu = AudioClip::FromMemory("menu", testing::ToneWav(0.1f));
    level = AudioClip::FromMemory("level", testing::ToneWav(0.1f));
    friendTune = AudioClip::FromMemory("friend", testing::ToneWav(0.1f));
    GameObject* go = world.CreateObject("AudioController");
    control = go->AddComponent<AudioControl>();
    control->music_Menu = menu;
    control->music_M22 = level;
  }
  // Needs at least one record in the log, since back() on an empty container is undefined.
  const Audio::PlayRecord& LastPlay() const { return Audio::PlayLog().back(); }

  World world;
  AudioControl* control = nullptr;
  std::shared_ptr<AudioClip> menu, level, friendTune;
};

TEST_F(AudioControlTest, CreationRegistersItselfAndTwoSourcesOfItsObject) {
  EXPECT_EQ(MCtrl::audCrl.Get(), control);
  ASSERT_TRUE(MCtrl::soundControl);
  ASSERT_TRUE(MCtrl::musicControl);
  EXPECT_NE(MCtrl::soundControl.Get(), MCtrl::musicControl.Get());
  auto sources = control->gameObject()->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  // The order of the components is fixed: the sound source first, the music source second.
  EXPECT_EQ(sources[0], MCtrl::soundControl.Get());
  EXPECT_EQ(sources[1], MCtrl::musicControl.Get());
  EXPECT_TRUE(Audio::PlayLog().empty());  // nothing starts by itself
}

TEST_F(AudioControlTest, FriendMusicVolumeCarriesThroughTheMenuAndBack) {
  control->PlayLastMusic();  // the game starts
  MCtrl::PlayMusic(friendTune.get(), 0.5f);
  control->PlayMenuMusic();
  EXPECT_EQ(LastPlay().clip, "menu");
  // The menu tune was given no volume of its own; it takes over the 0.5 that the friend's music
  // left on the source.
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.5f);
  EXPECT_TRUE(LastPlay().loop);
  control->PlayLastMusic();  // the menu hides
  // The menu tune did not replace the remembered clip, so the friend's tune returns and not the
  // level's.
  EXPECT_EQ(LastPlay().clip, "friend");
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.5f);
  EXPECT_TRUE(LastPlay().loop);
  EXPECT_EQ(LastPlay().sourceId, MCtrl::musicControl->GetInstanceID());
  EXPECT_TRUE(MCtrl::musicControl->IsPlayingClip());
}

TEST_F(AudioControlTest, LastMusicBeforeAnyFriendIsTheDefaultAndStaysNone) {
  control->PlayLastMusic();
  EXPECT_EQ(LastPlay().clip, "level");
  EXPECT_FALSE(control->lastAudioClip);
  // The default music is not remembered: after the menu the default plays again.
  control->PlayMenuMusic();
  control->PlayLastMusic();
  EXPECT_EQ(LastPlay().clip, "level");
}

// Both flag values lead to a looping source, and the clip is remembered as the last one either
// way.
TEST_F(AudioControlTest, GameMusicLoopsWhateverTheFlagSays) {
  for (bool isLoop : {false, true}) {
    control->PlayGameMusic(friendTune.get(), isLoop);
    EXPECT_TRUE(LastPlay().loop);
    EXPECT_TRUE(MCtrl::musicControl->loop);
    EXPECT_FALSE(MCtrl::musicControl->playOnAwake);
    EXPECT_EQ(control->lastAudioClip.Get(), friendTune.get());
  }
}

TEST_F(AudioControlTest, GameMusicKeepsTheSourceVolume) {
  MCtrl::musicControl->SetVolume(0.25f);
  // Even a null clip leaves a record in the log, which is where the volume is read.
  control->PlayGameMusic(nullptr, true);
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.25f);
}

TEST_F(AudioControlTest, MissingClipFieldsPlaySilenceQuietly) {
  control->music_Menu = nullptr;
  LogCapture log;
  control->PlayMenuMusic();
  EXPECT_EQ(LastPlay().kind, Kind::Play);
  // A missing clip is logged as a Play with an empty name, so the call can be seen although
  // nothing sounds.
  EXPECT_EQ(LastPlay().clip, "");
  EXPECT_FALSE(MCtrl::musicControl->IsPlaying());
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AudioControlTest, EffectsGoToTheSoundSource) {
  control->clip_Jump = AudioClip::FromMemory("jump", testing::ToneWav(0.05f));
  MCtrl::PlayOneShot(control->clip_Jump, nullptr);
  EXPECT_EQ(LastPlay().kind, Kind::OneShot);
  EXPECT_EQ(LastPlay().sourceId, MCtrl::soundControl->GetInstanceID());
  EXPECT_EQ(LastPlay().clip, "jump");
}

TEST_F(AudioControlTest, ClipFieldsLoadByName) {
  Resources::Mount(VELMIRA_SOURCE_DIR "/assets");
  // Fields describes the loadable members in the table, and ReadFields uses it to turn the JSON
  // strings into clips. A JSON null leaves the member empty.
  FieldTable<AudioControl> table;
  AudioControl::Fields(table);
  LoadContext ctx;
  ctx.file = "test scene";
  Json j = {{"music_Menu", "Audio/Music/menu"}, {"clip_Jump", "Audio/Sfx/jump"}, {"clip_Ouch", nullptr}};
  ReadFields(table.Fields(), j, control, ctx);
  ASSERT_TRUE(control->music_Menu);
  EXPECT_EQ(control->music_Menu->Name(), "Audio/Music/menu");
  EXPECT_FALSE(control->music_Menu->IsSilent());
  EXPECT_EQ(control->clip_Jump->Name(), "Audio/Sfx/jump");
  EXPECT_FALSE(control->clip_Ouch);
}

}  // namespace
}  // namespace vel
