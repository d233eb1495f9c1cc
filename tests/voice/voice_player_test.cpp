// The voice player on bad input and at odd moments: a damaged, truncated or missing voice file, a
// damaged index, two greetings in one frame, a language switch while speaking, a pause. Each gives at
// most one warning naming the file, and the line goes on being shown.
#include "voice/voice_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/m_ctrl.h"
#include "platform/audio/audio.h"
#include "platform/audio/voice_stream.h"
#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "voice/voice_index.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are. A file that cannot be opened gives an empty vector and no error, so
// callers must check the size.
std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete on return.
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own small asset folder, mounted as the resources, with four indexed voices:
// one whole, one cut in half, one of noise and one whose file is never written.
class VoicePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything here plays, so the tests need no sound device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetConsoleEnabled(false);
    Application::SetLanguageOverride("en");
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("vel-voice-player-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A real voice of the game, and broken copies of it.
    const nlohmann::json shipped =
        nlohmann::json::parse(ReadFile(fs::path(VELMIRA_SOURCE_DIR) / "assets" / VoiceIndex::kIndexPath));
    const std::string file = shipped["voices"][0]["file"];
    const fs::path source = fs::path(VELMIRA_SOURCE_DIR) / "assets" / file;
    good = ReadFile(source);
    // Catches an unreadable source before the broken copies are made from it. When this fails the
    // test body is skipped, but TearDown still runs.
    ASSERT_GT(good.size(), 1000u);
    const fs::path voices = dir / "Audio" / "Voices" / "en";
    WriteFile(voices / "good.ogg", good);
    fs::copy_file(fs::path(source).replace_extension(".words"), voices / "good.words");
    WriteFile(voices / "short.ogg", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    // As long as the good file, so a size check passes and only reading the content can reject it.
    std::vector<uint8_t> noise(good.size(), 0x5A);
    WriteFile(voices / "noise.ogg", noise);
    nlohmann::json index = {{"voices", nlohmann::json::array()}};
    // All four entries claim the full size. For a good file of 20000 bytes, "short" holds 10000
    // against an indexed 20000, "noise" matches, and "gone" has an entry but no file.
    for (const char* name : {"good", "short", "noise", "gone"})
      index["voices"].push_back({{"key", name},
                                 {"lang", "en"},
                                 {"speaker", "Bear"},
                                 {"file", std::string("Audio/Voices/en/") + name + ".ogg"},
                                 {"seconds", 2.0},
                                 {"bytes", good.size()}});
    std::ofstream(dir / VoiceIndex::kIndexPath) << index.dump();
    ASSERT_TRUE(Resources::Mount(dir.string()));
    // The index is kept between tests, so it is dropped here to be read again from the folder just
    // mounted.
    VoiceIndex::Reset();
    player = world.CreateObject("Voice")->AddComponent<VoicePlayer>();
  }
  // Log, language, duck and index outlive the fixture, so what could disturb the next test is put
  // back. Objects go first, while their resources are still mounted, and the folder goes last.
  void TearDown() override {
    world.DestroyAllObjects();
    Resources::UnmountAll();
    VoiceIndex::Reset();
    Application::SetLanguageOverride("");
    Audio::SetMusicDuck(1);
    fs::remove_all(dir);
  }
  // Runs game time in steps of 1/60 s without waiting: 0.6 gives 36 steps and 0.1 gives 6. A part
  // of a step is dropped.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Step(1.0 / 60);
  }

  fs::path dir;
  std::vector<uint8_t> good;
  World world;
  // Owned by its object in the world; not valid after DestroyAllObjects.
  VoicePlayer* player = nullptr;
};

TEST_F(VoicePlayerTest, BadFilesWarnOnceNamingTheFileAndTheLineStaysSilent) {
  struct Case {
    const char* key;
    const char* warning;  // "" for none
    VoicePlayer::Phase after;
  };
  // "gone" is in the index without a file, which deserves a warning. The last key is not in the
  // index at all, which is normal for a line and stays quiet.
  const Case cases[] = {
      {"good", "", VoicePlayer::Phase::Speaking},
      {"short", "Audio/Voices/en/short.ogg has", VoicePlayer::Phase::Idle},
      {"noise", "Audio/Voices/en/noise.ogg not an OGG Vorbis stream", VoicePlayer::Phase::Idle},
      {"gone", "Audio/Voices/en/gone.ogg is missing", VoicePlayer::Phase::Idle},
      {"a line without a voice", "", VoicePlayer::Phase::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new capture for each case, so the count starts from zero.
    LogCapture log;
    for (int i = 0; i < 2; ++i) {  // said twice: still one warning
      player->Say(c.key, nullptr, nullptr, false);
      Seconds(0.6f);
    }
    EXPECT_EQ(player->GetPhase(), c.after);
    const auto warnings = log.Warnings();
    if (*c.warning) {
      // Fatal, because the next line reads the first warning.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // "good" is still speaking here; stopping it lets the next case start from silence.
    player->Stop();
  }
}

TEST_F(VoicePlayerTest, ADamagedIndexIsOneWarningAndNoLineHasAVoice) {
  // Overwrites the index with JSON cut off inside a value. The voice files stay as they were, so
  // the silence below comes from the index alone.
  std::ofstream(dir / VoiceIndex::kIndexPath) << "{\"voices\": [tru";
  VoiceIndex::Reset();
  LogCapture log;
  player->Say("good", nullptr, nullptr, false);
  // With a readable index this line would add a warning about its own file; a total of one shows
  // the lookup ended at the index.
  player->Say("short", nullptr, nullptr, false);
  Seconds(0.6f);
  EXPECT_EQ(player->GetPhase(), VoicePlayer::Phase::Idle);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Audio/Voices/voices.json is damaged"), std::string::npos);
}

TEST_F(VoicePlayerTest, TwoGreetingsInOneFrameTheLaterSpeaks) {
  Audio::ClearPlayLog();
  player->Say("short", nullptr, nullptr, false);
  // No step runs between the two calls, so the second replaces the first before it is played. The
  // log below holds one voice, and the cut file gives no sound.
  player->Say("good", nullptr, nullptr, false);
  Seconds(0.6f);
  EXPECT_EQ(player->GetPhase(), VoicePlayer::Phase::Speaking);
  EXPECT_EQ(VoiceStream::Current(), "Audio/Voices/en/good.ogg");
  int voices = 0;
  for (const auto& r : Audio::PlayLog()) voices += r.source == "Voice";
  EXPECT_EQ(voices, 1);
  EXPECT_LT(Audio::MusicDuck(), 1);
}

TEST_F(VoicePlayerTest, ALanguageSwitchWhileSpeakingEndsTheLineAndTheMusicComesBack) {
  player->Say("good", nullptr, nullptr, false);
  Seconds(0.6f);
  // Without this, the Idle below could also mean that the line never started.
  ASSERT_EQ(player->GetPhase(), VoicePlayer::Phase::Speaking);
  Application::SetLanguageOverride("ru");
  Seconds(0.1f);
  EXPECT_EQ(player->GetPhase(), VoicePlayer::Phase::Idle);
  EXPECT_EQ(VoiceStream::Current(), "");
  EXPECT_EQ(Audio::MusicDuck(), 1);
}

TEST_F(VoicePlayerTest, APauseHoldsTheLineAndTheStoryReadsThroughThePause) {
  player->Say("good", nullptr, nullptr, false);
  Seconds(0.6f);
  MCtrl::SetGamePause(true);
  // Thirty more steps run after this reading, and the elapsed time must not move although the
  // world is still stepped.
  const float at = player->Elapsed();
  Seconds(0.5f);
  EXPECT_TRUE(player->Held());
  EXPECT_TRUE(VoiceStream::Held());
  EXPECT_FLOAT_EQ(player->Elapsed(), at);
  // The loading story is said while the menu pauses the game, and ends when the game begins.
  player->Say("good", nullptr, nullptr, true);
  Seconds(0.6f);
  EXPECT_FALSE(player->Held());
  EXPECT_EQ(player->GetPhase(), VoicePlayer::Phase::Speaking);
  // The pause is global, so it must be released before the test ends. It is also the event that
  // ends the story line.
  MCtrl::SetGamePause(false);
  Seconds(0.1f);
  EXPECT_EQ(player->GetPhase(), VoicePlayer::Phase::Idle);
  EXPECT_FALSE(VoiceStream::Held());
}

// Spans are start and end offsets in UTF-16 units, the end not included. Here they are 0-8, 11-21,
// 22-25, 26-29 and 30-31: the lone dash at 9 is no word, attached punctuation stays with its word,
// and the newline and no-break spaces separate words.
TEST(ShownWordSpansTest, WordsAreRunsWithALetterOrDigit) {
  const std::u16string text = u"Вельмира — маленькая!\nHi, I'm 7\u00A0\u00A0";
  const auto spans = ShownWordSpans(text);
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(text.substr(spans[0].first, spans[0].second - spans[0].first), u"Вельмира");
  EXPECT_EQ(text.substr(spans[1].first, spans[1].second - spans[1].first), u"маленькая!");
  EXPECT_EQ(text.substr(spans[3].first, spans[3].second - spans[3].first), u"I'm");
  EXPECT_EQ(text.substr(spans[4].first, spans[4].second - spans[4].first), u"7");
}

}  // namespace
}  // namespace vel
