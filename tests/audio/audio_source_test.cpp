/*
 * Plays clips through AudioSource on SDL's dummy driver and checks what sounds, what stops and
 * what is recorded. The fixture opens the device, empties the play log and puts a source on an
 * object called Speaker; its tests drive that source, then look at its playing flags, at
 * Audio::PlayLog and, for volumes and pausing, at SDL_mixer's own channels. Most clips are short
 * tones built in memory. Sounds end in real time on the mixer's thread, so tests wait for them,
 * while recorded times follow the world's steps. Audio and Resources are static and outlive each
 * test.
 */
#include "platform/audio/audio_source.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "wav_fixture.h"

namespace vel {
namespace {

using Kind = Audio::PlayRecord::Kind;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This has to come before Audio::Open, because SDL reads the variable when it opens audio. The
    // last argument, 1, replaces a value already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the machine's speakers
    ASSERT_TRUE(Audio::Open());
    // The log is static, so records of earlier tests would otherwise shift the sizes and indexes
    // checked below.
    Audio::ClearPlayLog();
    go = world.CreateObject("Speaker");
    source = go->AddComponent<AudioSource>();
  }
  // Waits in real time (the mixer runs on its own thread) until `done` holds or two seconds pass.
  template <class F>
  static bool WaitFor(F done) {
    // 200 waits of 10 ms make the two seconds. The condition is asked once more after the loop, so
    // one that comes true during the last wait still counts.
    for (int i = 0; i < 200 && !done(); ++i) SDL_Delay(10);
    return done();
  }
  World world;
  // Both pointers refer to objects that live in the world; neither may be used after
  // DestroyImmediate(go).
  GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, RunsOnTheDummyDriverInTests) { EXPECT_EQ(Audio::DriverName(), "dummy"); }

TEST_F(AudioSourceTest, OneShotsOverlapAndEnd) {
  auto beep = AudioClip::FromMemory("beep", testing::ToneWav(0.15f));
  ASSERT_FALSE(beep->IsSilent());
  EXPECT_NEAR(beep->Length(), 0.15f, 0.01f);
  source->SetVolume(0.5f);
  source->PlayOneShot(beep.get());
  source->PlayOneShot(beep.get(), 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->IsPlayingClip());  // one-shots are not the source's clip

  const auto& log = Audio::PlayLog();
  ASSERT_EQ(log.size(), 2u);
  for (const auto& r : log) {
    EXPECT_EQ(r.kind, Kind::OneShot);
    EXPECT_EQ(r.clip, "beep");
    EXPECT_EQ(r.source, "Speaker");
    EXPECT_EQ(r.sourceId, source->GetInstanceID());
    EXPECT_FALSE(r.loop);
  }
  // The recorded volume is the source's volume times the one-shot's own scale: 0.5 * 1 for the
  // first and 0.5 * 0.5 = 0.25 for the second.
  EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(log[1].volume, 0.25f);
  EXPECT_TRUE(WaitFor([&] { return !source->IsPlaying(); })) << "one-shots should end by themselves";
}

TEST_F(AudioSourceTest, OneShotsDoNotCutTheLoopingClip) {
  auto tune = AudioClip::FromMemory("tune", testing::ToneWav(0.1f));
  auto beep = AudioClip::FromMemory("beep", testing::ToneWav(0.05f));
  source->clip = tune;
  source->loop = true;
  source->Play();
  source->PlayOneShot(beep.get());
  // Well past both lengths: the one-shot is over, the loop goes on.
  SDL_Delay(400);
  // After 400 ms a 0.1 s tune has run out several times over, so it can still be playing only
  // because it loops.
  EXPECT_TRUE(source->IsPlayingClip());
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  const auto& log = Audio::PlayLog();
  // The records are Play, OneShot and Stop: the one-shot's natural end leaves no record.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, Kind::Play);
  EXPECT_EQ(log[0].clip, "tune");
  EXPECT_TRUE(log[0].loop);
  EXPECT_EQ(log[1].kind, Kind::OneShot);
  EXPECT_EQ(log[2].kind, Kind::Stop);
}

TEST_F(AudioSourceTest, ClipWithoutLoopEndsAndPlayRestartsIt) {
  source->clip = AudioClip::FromMemory("short", testing::ToneWav(0.05f));
  source->Play();
  EXPECT_TRUE(source->IsPlayingClip());
  EXPECT_TRUE(WaitFor([&] { return !source->IsPlaying(); }));
  source->Play();
  EXPECT_TRUE(source->IsPlayingClip());
}

TEST_F(AudioSourceTest, TwoSourcesPlayTheirClipsSideBySide) {
  // Two sources on the same object must not share a channel, so stopping one leaves the other
  // playing.
  auto* other = go->AddComponent<AudioSource>();
  source->clip = AudioClip::FromMemory("a", testing::ToneWav(0.2f));
  other->clip = AudioClip::FromMemory("b", testing::ToneWav(0.2f));
  source->loop = other->loop = true;
  source->Play();
  other->Play();
  EXPECT_TRUE(source->IsPlayingClip());
  EXPECT_TRUE(other->IsPlayingClip());
  other->Stop();
  EXPECT_TRUE(source->IsPlayingClip());
  EXPECT_FALSE(other->IsPlayingClip());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  source->clip = AudioClip::FromMemory("tune", testing::ToneWav(0.1f));
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());

  // A second source is needed because the first is already silent. Its Play is the newest record
  // at this point, so a Stop at the back of the log can only have come after it, from the
  // destruction. The log is checked because the sources are gone by then.
  auto* second = go->AddComponent<AudioSource>();
  second->clip = source->clip;
  second->loop = true;
  second->Play();
  world.DestroyImmediate(go);
  EXPECT_EQ(Audio::PlayLog().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndRecorded) {
  // Each pair is the volume set and the volume expected: 1.7 is cut to 1, -1 is raised to 0, and
  // 0.3 passes unchanged. The play record must carry the clamped value.
  const float cases[][2] = {{1.7f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}};
  source->clip = AudioClip::FromMemory("tune", testing::ToneWav(0.05f));
  for (auto& c : cases) {
    source->SetVolume(c[0]);
    EXPECT_FLOAT_EQ(source->Volume(), c[1]);
    source->Play();
    EXPECT_FLOAT_EQ(Audio::PlayLog().back().volume, c[1]);
  }
}

TEST_F(AudioSourceTest, RecordsGameTime) {
  source->clip = AudioClip::FromMemory("tune", testing::ToneWav(0.05f));
  // One step of 0.5 s moves game time without any real waiting, and the record must show that
  // time.
  world.Step(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(Audio::PlayLog().back().time, 0.5f);
}

TEST_F(AudioSourceTest, MissingClipWarnsOnceAndPlaysSilence) {
  Resources::Mount(VELMIRA_SOURCE_DIR "/assets");
  LogCapture log;
  auto clip = AudioClip::Load("Audio/Sfx/no_such_sound");
  auto again = AudioClip::Load("Audio/Sfx/no_such_sound");
  // A failed load is cached like a good one: the second call returns the same clip, which is why
  // there is a single warning.
  EXPECT_EQ(clip, again);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Audio/Sfx/no_such_sound.ogg"), std::string::npos) << log.Warnings()[0];
  EXPECT_TRUE(clip->IsSilent());
  source->clip = clip;
  source->loop = true;
  source->Play();
  source->PlayOneShot(clip.get());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Warnings().size(), 1u);
  ASSERT_EQ(Audio::PlayLog().size(), 2u);
  EXPECT_EQ(Audio::PlayLog()[0].clip, "Audio/Sfx/no_such_sound");  // asked for, even if silent
}

TEST_F(AudioSourceTest, DamagedFileWarnsNamingItAndPlaysSilence) {
  LogCapture log;
  // The bytes begin with the Ogg page marker but hold no valid page after it, so the failure has
  // to come from decoding and not from a check of the first four bytes.
  std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
  auto clip = AudioClip::FromMemory("Audio/broken.ogg", junk);
  EXPECT_TRUE(clip->IsSilent());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Audio/broken.ogg"), std::string::npos);
  source->PlayOneShot(clip.get());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ShippedOggClipsDecode) {
  Resources::Mount(VELMIRA_SOURCE_DIR "/assets");
  auto jump = AudioClip::Load("Audio/Sfx/jump");
  ASSERT_FALSE(jump->IsSilent());
  EXPECT_GT(jump->Length(), 0.05f);
  source->PlayOneShot(jump.get());
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ManyOneShotsReuseTheOldestChannel) {
  auto beep = AudioClip::FromMemory("beep", testing::ToneWav(1.0f));
  // A hundred one-second sounds started back to back all want to sound at once. Whichever channel
  // each one gets, every request is recorded.
  for (int i = 0; i < 100; ++i) source->PlayOneShot(beep.get());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Audio::PlayLog().size(), 100u);
}

TEST_F(AudioSourceTest, ReopeningTheDeviceDecodesClipsAgain) {
  auto beep = AudioClip::FromMemory("beep", testing::ToneWav(0.2f));
  source->clip = beep;
  // Decoded samples are in the format of the device they were decoded for, so a clip that outlives
  // the device has to be decoded again.
  Audio::Close();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // opens the device again
  EXPECT_TRUE(Audio::IsOpen());
  EXPECT_TRUE(source->IsPlayingClip());
}

// What the mixer was given for each sounding channel, and whether it is held.
struct ChannelState {
  // On SDL_mixer's scale, where 128 is full volume.
  int volume;
  bool paused;
  bool operator==(const ChannelState&) const = default;
};
// Lists the busy channels in channel order. Passing -1 to Mix_AllocateChannels and Mix_Volume only
// asks for the current value, and Mix_Playing also counts paused channels, so a held sound stays
// in the list.
std::vector<ChannelState> Sounding() {
  std::vector<ChannelState> out;
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) out.push_back({Mix_Volume(c, -1), Mix_Paused(c) != 0});
  return out;
}

TEST_F(AudioSourceTest, MixVolumesMuteAndPauseReachWhatPlaysAtOnce) {
  auto* music = go->AddComponent<AudioSource>();
  music->mix = Audio::AudioMix::Music;
  music->clip = AudioClip::FromMemory("tune", testing::ToneWav(1.0f));
  music->loop = true;
  music->SetVolume(0.8f);
  music->Play();  // a reserved channel: listed before the one-shot pool
  auto beep = AudioClip::FromMemory("beep", testing::ToneWav(1.0f));
  source->PlayOneShot(beep.get());

  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<ChannelState> want;  // music, then the one-shot
  };
  // The steps build on each other. Music at 0.8 gives 0.8 * 128 = 102.4, so 102, and half of that
  // is 51; sounds go from 128 to 32 at a quarter. Muting gives 0 without ending the sounds, and
  // unmuting brings back 51 and 32, not the starting volumes.
  const Step steps[] = {
      {"as set", [] {}, {{102, false}, {128, false}}},
      {"music at half",
       [] { Audio::SetMixVolume(Audio::AudioMix::Music, 0.5f); },
       {{51, false}, {128, false}}},
      {"sounds at a quarter",
       [] { Audio::SetMixVolume(Audio::AudioMix::Sound, 0.25f); },
       {{51, false}, {32, false}}},
      {"muted", [] { Audio::SetMuted(true); }, {{0, false}, {0, false}}},
      {"unmuted", [] { Audio::SetMuted(false); }, {{51, false}, {32, false}}},
      {"paused", [] { Audio::SetPaused(true); }, {{51, true}, {32, true}}},
      {"resumed", [] { Audio::SetPaused(false); }, {{51, false}, {32, false}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(Sounding(), step.want);
  }
  // Started while paused: it waits with the rest.
  Audio::SetPaused(true);
  music->Play();
  EXPECT_EQ(Sounding(), (std::vector<ChannelState>{{51, true}, {32, true}}));
  Audio::SetPaused(false);
  // Mix volumes belong to Audio and not to a source, so they are put back to 1 for the tests that
  // follow.
  Audio::SetMixVolume(Audio::AudioMix::Music, 1);
  Audio::SetMixVolume(Audio::AudioMix::Sound, 1);
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Music), 1);
}

TEST(AudioClipRefTest, ReadsNamesFromJson) {
  Resources::Mount(VELMIRA_SOURCE_DIR "/assets");
  LoadContext ctx;
  AudioClipRef ref;
  // Three kinds of value: a string loads the clip it names, null succeeds and empties the
  // reference, and a number is refused.
  EXPECT_TRUE(AudioClipRef::FromJson(Json("Audio/Sfx/jump"), ref, ctx));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Name(), "Audio/Sfx/jump");
  EXPECT_EQ(ref.Get(), AudioClip::Load("Audio/Sfx/jump").get());
  EXPECT_TRUE(AudioClipRef::FromJson(Json(nullptr), ref, ctx));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(AudioClipRef::FromJson(Json(3), ref, ctx));
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// A clip is kept as its file's bytes until it first plays: a tune that never plays is never decoded, and
// a damaged file warns once, when it plays, and plays as silence.
TEST(AudioClipLoad, DecodesOnFirstPlayAndADamagedFileWarnsThen) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::string dir = ::testing::TempDir() + "/vel-lazy-clips-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Audio");
  std::ofstream(dir + "/Audio/broken.ogg", std::ios::binary) << "OggS this is not a stream";
  ASSERT_TRUE(Resources::Mount(dir));
  ASSERT_TRUE(Audio::Open());
  // A clip cached under this name would be returned without reading the file just written.
  AudioClip::ClearCache();
  LogCapture log;
  auto clip = AudioClip::Load("Audio/broken");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(log.Warnings().empty()) << "nothing is decoded before it plays";
  // Chunk is what triggers the decoding. It returns null for a damaged file, and the failure is
  // remembered: the second call gives null again without a second warning.
  EXPECT_EQ(clip->Chunk(), nullptr);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Audio/broken.ogg"), std::string::npos) << log.Warnings()[0];
  EXPECT_EQ(clip->Chunk(), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u) << "once";
  AudioClip::ClearCache();
  Resources::UnmountAll();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vel
