// The friends' voices, replayed in the hall with the penguin at x = 12 and the fox at x = 14.5 (their
// texts are lines of the winter level, so they have voices). Walking right from x = 8 the player
// meets the penguin at about 1 s; stopping at 1.2 s keeps her with the penguin, walking on brings the
// fox at about 2 s.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

const std::string kScene = "tests/scenarios/scenes/voice_meet.json";
const std::string kStay = "0.105 key down Right\n1.2 key up Right\n";
const std::string kWalk = "0.105 key down Right\n";
constexpr const char* kSize = "64x36";

class VoiceScenario : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vel-voice-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
  }
  void TearDown() override { fs::remove_all(dir); }

  RunResult Run(const std::string& replay, const std::string& length, const std::string& settings = "{}") {
    std::ofstream(dir / "replay.txt") << replay;
    std::ofstream(dir / "prefs" / "settings.json") << settings;
    RunArgs a{kScene, (dir / "replay.txt").string(), length};
    a.size = kSize;
    a.env = "VELMIRA_PREFS_DIR=" + (dir / "prefs").string();
    RunResult r = RunGame(a);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    return r;
  }
  // The frame in which the penguin's bubble opened (the voice counts its time from the next frame).
  int OpeningFrame() {
    const RunResult r = Run(kStay, Frames(90));
    const Json v = r.dump["voice"];
    EXPECT_EQ(v["says"], 1) << v.dump();
    return 90 - static_cast<int>(std::lround(v["elapsed"].get<double>() * 60));
  }
  static std::string PenguinFile(const RunResult& r) { return r.dump["voice"].value("playing", ""); }

  fs::path dir;
};

std::vector<std::string> VoicesPlayed(const RunResult& r) {
  std::vector<std::string> out;
  for (const Json& a : r.dump["audio"])
    if (a.value("source", "") == "Voice") out.push_back(a.value("clip", ""));
  return out;
}

TEST_F(VoiceScenario, TheVoiceStartsInTheFrameTheBubbleOpens) {
  const int f = OpeningFrame();
  ASSERT_GT(f, 30);
  const RunResult before = Run(kStay, Frames(f - 1));
  EXPECT_FALSE(before.dump["meeting"]["bubble"]["shown"].get<bool>());
  EXPECT_EQ(before.dump["voice"]["playing"], "");
  EXPECT_EQ(before.dump["voice"]["phase"], "idle");

  const RunResult at = Run(kStay, Frames(f));
  EXPECT_TRUE(at.dump["meeting"]["bubble"]["shown"].get<bool>());
  const Json v = at.dump["voice"];
  EXPECT_EQ(v["phase"], "lead-in");  // the greeting sound first
  EXPECT_EQ(v["speaker"], "Penguin");
  EXPECT_EQ(v["lang"], "en");
  EXPECT_EQ(v["lastKey"], "Привет, я Пингвинёнок! Пойдём гулять!");
  EXPECT_EQ(v["playing"].get<std::string>().rfind("Audio/Voices/en/", 0), 0u) << v.dump();
  EXPECT_EQ(v["elapsed"], 0.0);
  EXPECT_EQ(at.CountPlayed("Audio/Sfx/hello_penguin"), 1);

  // After the greeting sound the stream sounds, and the audio record names it.
  const RunResult speaking = Run(kStay, Frames(f + 30));
  EXPECT_EQ(speaking.dump["voice"]["phase"], "speaking");
  EXPECT_EQ(speaking.dump["voice"]["stream"], v["playing"]);
  EXPECT_EQ(VoicesPlayed(speaking), std::vector<std::string>{v["playing"].get<std::string>()});
  EXPECT_FALSE(speaking.HasWarningBesides("Replay ")) << speaking.log;
}

TEST_F(VoiceScenario, RussianIsSpokenInRussian) {
  std::ofstream(dir / "replay.txt") << kStay;
  RunArgs a{kScene, (dir / "replay.txt").string(), Seconds(2.0)};
  a.size = kSize;
  a.extra = "--lang ru";
  const RunResult r = RunGame(a);
  EXPECT_EQ(r.dump["voice"]["lang"], "ru");
  EXPECT_EQ(r.dump["voice"]["playing"].get<std::string>().rfind("Audio/Voices/ru/", 0), 0u);
}

// Where a world point shows on the 64 x 36 screen (pixels, origin at the bottom left).
std::pair<double, double> Pixel(const RunResult& r, double x, double y) {
  const Json s = r.dump["state"]["screen"];
  const Json cam = r.Object("Main Camera")["position"];
  const double W = s["ScreenWidth"], H = s["ScreenHeight"];
  return {(x - (cam[0].get<double>() - W / 2)) / W * s["pixels"][0].get<double>(),
          (y - (cam[1].get<double>() - H / 2)) / H * s["pixels"][1].get<double>()};
}

TEST_F(VoiceScenario, ATapOnTheBubbleOrTheFriendOrVOrThePadsYSaysItAgain) {
  // Where the bubble and the penguin are once she stands by him.
  const RunResult still = Run(kStay, Seconds(2.9));
  const Json b = still.dump["meeting"]["bubble"];
  const auto bubble =
      Pixel(still, b["position"][0], b["position"][1].get<double>() + b["size"][1].get<double>() / 2);
  const Json penguin = still.Object("Friends/Penguin")["position"];
  const auto friendAt = Pixel(still, penguin[0], penguin[1].get<double>() + 1.2);  // his box's centre
  auto at = [](std::pair<double, double> p) {
    return std::to_string(static_cast<int>(p.first)) + " " + std::to_string(static_cast<int>(p.second));
  };
  struct Case {
    const char* name;
    std::string events;
    int says;
  };
  const Case cases[] = {
      {"V", "3.0 key down V\n3.05 key up V\n", 2},
      {"PadY", "3.0 key down PadY\n3.05 key up PadY\n", 2},
      {"click on the bubble", "3.0 mouse down 0 " + at(bubble) + "\n3.05 mouse up 0 " + at(bubble) + "\n", 2},
      {"touch on the penguin",
       "3.0 touch began 0 " + at(friendAt) + "\n3.05 touch ended 0 " + at(friendAt) + "\n", 2},
      {"click on the penguin",
       "3.0 mouse down 0 " + at(friendAt) + "\n3.05 mouse up 0 " + at(friendAt) + "\n", 2},
      {"touch on the bubble", "3.0 touch began 0 " + at(bubble) + "\n3.05 touch ended 0 " + at(bubble) + "\n",
       2},
      {"click far away", "3.0 mouse down 0 1 34\n3.05 mouse up 0 1 34\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.events);
    const RunResult r = Run(kStay + c.events, Seconds(3.2));
    const Json v = r.dump["voice"];
    EXPECT_EQ(v["says"], c.says) << v.dump();
    if (c.says == 2) {
      EXPECT_EQ(v["phase"], "lead-in");  // from the start again
      EXPECT_LT(v["elapsed"].get<double>(), 0.25);
    }
  }
}

TEST_F(VoiceScenario, VoiceVolumeZeroOrMuteIsSilentAndGarbageIsFullWithOneWarning) {
  struct Case {
    const char* settings;
    double mixer;
    bool warns;
  };
  const Case cases[] = {{R"({"voice_volume": "0.00"})", 0, false},
                        {R"({"mute": "1"})", 0, false},
                        {R"({"voice_volume": "0.50"})", 0.5, false},
                        {R"({"voice_volume": "loud!"})", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const RunResult r = Run(kStay, Seconds(2.0), c.settings);
    const Json v = r.dump["voice"];
    EXPECT_EQ(v["phase"], "speaking");
    EXPECT_NEAR(v["mixerVolume"].get<double>(), c.mixer, 0.01);
    EXPECT_EQ(r.LogHas("\"voice_volume\" is not a volume"), c.warns) << r.log;
  }
}

TEST_F(VoiceScenario, ANewGreetingStopsTheOldOne) {
  const RunResult penguin = Run(kWalk, Seconds(1.6));
  const std::string first = penguin.dump["voice"]["playing"];
  ASSERT_FALSE(first.empty());
  const RunResult fox = Run(kWalk, Seconds(2.6));
  const Json v = fox.dump["voice"];
  EXPECT_EQ(v["speaker"], "Fox");
  EXPECT_EQ(v["says"], 2);
  EXPECT_NE(v["playing"], first);
  EXPECT_EQ(v["stream"], v["playing"]);  // the one stream speaks the fox's line only
  EXPECT_EQ(VoicesPlayed(fox), (std::vector<std::string>{first, v["playing"]}));
}

TEST_F(VoiceScenario, TheMusicIsLoweredWhileTheVoiceSpeaksAndComesBackAfter) {
  const int f = OpeningFrame();
  const RunResult speaking = Run(kStay, Frames(f + 40));
  EXPECT_EQ(speaking.dump["voice"]["phase"], "speaking");
  EXPECT_LT(speaking.dump["voice"]["musicDuck"].get<double>(), 0.5);
  const double seconds = speaking.dump["voice"]["seconds"];
  const double leadIn = speaking.dump["voice"]["leadIn"];
  EXPECT_NEAR(leadIn, 0.36, 0.01);  // the penguin's hello sound
  const int after = f + static_cast<int>(std::ceil((leadIn + seconds) * 60)) + 10;
  const RunResult done = Run(kStay, Frames(after));
  EXPECT_EQ(done.dump["voice"]["phase"], "idle");
  EXPECT_EQ(done.dump["voice"]["playing"], "");
  EXPECT_EQ(done.dump["voice"]["musicDuck"], 1.0);
  EXPECT_EQ(done.dump["voice"]["stream"], "");
}

TEST_F(VoiceScenario, APausedGameHoldsTheVoiceWhereItIs) {
  const std::string replay = kStay + "2.0 focus off\n";
  const RunResult a = Run(replay, Seconds(2.5));
  const RunResult b = Run(replay, Seconds(3.5));
  EXPECT_TRUE(a.dump["voice"]["held"].get<bool>());
  EXPECT_EQ(a.dump["voice"]["phase"], "speaking");
  EXPECT_EQ(a.dump["voice"]["elapsed"], b.dump["voice"]["elapsed"]);
  const RunResult back = Run(replay + "4.0 focus on\n", Seconds(4.5));
  EXPECT_FALSE(back.dump["voice"]["held"].get<bool>());
  EXPECT_GT(back.dump["voice"]["elapsed"].get<double>(), a.dump["voice"]["elapsed"].get<double>());
}

}  // namespace
}  // namespace vel::scenario

namespace vel::scenario {
namespace {

// The game scene at 1280 x 720: Start at 0.3 s shows the loading screen, whose story is read while the
// menu pauses the game; Go ends the reading with the screen.
RunResult LoadingScreen(const std::string& replay, double seconds) {
  const fs::path file =
      fs::temp_directory_path() / ("vel-voice-story-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << replay;
  RunArgs a{"assets/Scenes/Game.json", file.string(), Seconds(seconds)};
  a.assets = "";
  a.size = "1280x720";
  RunResult r = RunGame(a);
  fs::remove(file);
  EXPECT_EQ(r.exitCode, 0) << r.log;
  return r;
}

const std::string kStart = "0.3 mouse down 0 640 415\n0.35 mouse up 0 640 415\n";

TEST(VoiceStory, TheLoadingStoryIsReadAndGoEndsIt) {
  const RunResult reading = LoadingScreen(kStart, 3.0);
  const Json v = reading.dump["voice"];
  EXPECT_TRUE(reading.dump["state"]["pause"].get<bool>());
  EXPECT_EQ(v["speaker"], "Story");
  EXPECT_EQ(v["phase"], "speaking");
  EXPECT_FALSE(v["held"].get<bool>());  // the menu's pause does not hold the story
  EXPECT_GE(v["word"].get<int>(), 0);
  const RunResult gone = LoadingScreen(kStart + "1.5 mouse down 0 640 72\n1.55 mouse up 0 640 72\n", 2.0);
  EXPECT_FALSE(gone.dump["state"]["pause"].get<bool>());
  EXPECT_EQ(gone.dump["voice"]["phase"], "idle");
  EXPECT_EQ(gone.dump["voice"]["musicDuck"], 1.0);
  EXPECT_FALSE(gone.HasWarningBesides("Replay ")) << gone.log;
}

}  // namespace
}  // namespace vel::scenario

namespace vel::scenario {
namespace {

// The carrot taken on the way unlocks the bunny, whose thanks shows for 1.5 s: shorter than the thanks
// takes to say. The bubble goes as before and the voice finishes its line, then gives the music back.
TEST(VoiceLongerThanItsBubble, TheBubbleGoesAsBeforeAndTheLineEnds) {
  auto run = [](double seconds) {
    RunArgs a{"tests/scenarios/scenes/voice_key.json", "tests/scenarios/replays/take_on_the_way.txt",
              Seconds(seconds)};
    a.size = "64x36";
    RunResult r = RunGame(a);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_FALSE(r.HasWarningBesides("Replay ")) << r.log;
    return r;
  };
  const RunResult thanks = run(4.0);
  EXPECT_TRUE(thanks.dump["meeting"]["bubble"]["hidePending"].get<bool>());
  EXPECT_EQ(thanks.dump["voice"]["speaker"], "Bunny");
  const RunResult hidden = run(5.5);
  EXPECT_FALSE(hidden.dump["meeting"]["bubble"]["shown"].get<bool>());
  EXPECT_EQ(hidden.dump["voice"]["phase"], "speaking");
  EXPECT_EQ(hidden.dump["voice"]["word"], -1);  // no word lit in a hidden bubble
  const RunResult after = run(7.5);
  EXPECT_EQ(after.dump["voice"]["phase"], "idle");
  EXPECT_EQ(after.dump["voice"]["musicDuck"], 1.0);
}

}  // namespace
}  // namespace vel::scenario
