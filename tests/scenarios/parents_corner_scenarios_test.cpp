// The parents' corner played by the keyboard in the real game: F1 held on the title screen opens the
// gate, the arrows walk to the right answer, Return takes it, Left turns the music down, Escape goes
// back; the next start keeps the volume. Pictures of the gate and the settings in both languages and
// window shapes land in shots/ of the build folder; the dump tells whether every button is inside the
// screen and apart from the others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

// F1 held from 0.5 s to 3.8 s: the gate opens at 3.5 s.
constexpr const char* kOpenGate = "0.5 key down F1\n3.8 key up F1\n";
constexpr double kGateOpen = 4.0;

std::string Press(double at, const char* key) {
  return std::to_string(at) + " key down " + key + "\n" + std::to_string(at + 0.05) + " key up " + key + "\n";
}

class CornerScenario : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vel-corner-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "prefs");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The game scene with the title menu, its own settings folder, one seed, so the gate asks the same
  // sum in every run that gets there by the same input.
  RunResult Run(const std::string& replayText, double seconds, const std::string& size = "128x72",
                const std::string& extra = "--lang en") {
    RunArgs a{"assets/Scenes/Game.json", "", Seconds(seconds)};
    if (!replayText.empty()) {
      a.replay = (dir / ("replay" + std::to_string(runs++) + ".txt")).string();
      std::ofstream(a.replay) << replayText;
    }
    a.assets = "";
    a.size = size;
    a.env = "VELMIRA_PREFS_DIR=" + (dir / "prefs").string();
    a.extra = "--seed 7 " + extra;
    return RunGame(a);
  }
  // Which answer (0..2, left to right) is right, from a run that stops at the gate.
  static int RightAnswer(const RunResult& r) {
    const Json c = r.dump["parentsCorner"];
    const std::string answer = std::to_string(c.value("answer", -1));
    for (const Json& b : c.value("buttons", Json::array()))
      if (b.value("text", "") == answer) return b.value("name", "").back() - '0';
    return -1;
  }
  // The arrows from the first answer to the right one, and Return.
  static std::string Solve(double at, int rightAnswer, const char* press = "Return") {
    std::string s;
    for (int i = 0; i < rightAnswer; ++i) s += Press(at + 0.1 * i, "Right");
    return s + Press(at + 0.4, press);
  }

  fs::path dir;
  int runs = 0;
};

TEST_F(CornerScenario, ByKeysTheSumIsSolvedTheMusicTurnedDownAndTheNextStartKeepsIt) {
  RunResult gate = Run(kOpenGate, kGateOpen);
  ASSERT_EQ(gate.exitCode, 0) << gate.log;
  const Json c = gate.dump["parentsCorner"];
  EXPECT_TRUE(c["open"]) << c;
  EXPECT_EQ(c["screen"], "parentsGateObj");
  EXPECT_EQ(c["focused"], "BtnAnswer0");
  const int right = RightAnswer(gate);
  ASSERT_GE(right, 0) << c;

  RunResult played =
      Run(std::string(kOpenGate) + Solve(kGateOpen, right) + Press(5.0, "Left") + Press(5.3, "Escape"), 5.8);
  ASSERT_EQ(played.exitCode, 0) << played.log;
  EXPECT_FALSE(played.dump["parentsCorner"]["open"]);
  EXPECT_LT(played.Object("Main Camera/MainMenu/BtnStart")["position"][2].get<float>(),
            50);  // the title again
  EXPECT_FLOAT_EQ(played.dump["state"]["audio"]["musicVolume"].get<float>(), 0.75f);
  EXPECT_FLOAT_EQ(played.dump["state"]["audio"]["soundVolume"].get<float>(), 1);

  RunResult next = Run("", 0.5);
  ASSERT_EQ(next.exitCode, 0) << next.log;
  EXPECT_FLOAT_EQ(next.dump["state"]["audio"]["musicVolume"].get<float>(), 0.75f);
  EXPECT_EQ(next.log.find("[warning]"), std::string::npos) << next.log;
}

// A gamepad the same way: Select held opens, the d-pad (the arrows) walks, A (Space) answers, B goes
// back; B holds Return as well, as the pad does, and that presses nothing.
TEST_F(CornerScenario, ByGamepadSelectOpensADpadWalksAAnswersAndBGoesBack) {
  const std::string open = "0.5 key down PadSelect\n3.8 key up PadSelect\n";
  const int right = RightAnswer(Run(open, kGateOpen));
  ASSERT_GE(right, 0);
  const std::string b = "5.3 key down Return\n5.3 key down PadB\n5.35 key up Return\n5.35 key up PadB\n";
  RunResult played = Run(open + Solve(kGateOpen, right, "Space") + Press(5.0, "Left") + b, 5.8);
  ASSERT_EQ(played.exitCode, 0) << played.log;
  EXPECT_FALSE(played.dump["parentsCorner"]["open"]);
  EXPECT_FLOAT_EQ(played.dump["state"]["audio"]["musicVolume"].get<float>(), 0.75f);
}

// A wrong answer by keys goes back to the title and changes nothing.
TEST_F(CornerScenario, AWrongAnswerByKeysGoesBackAndChangesNothing) {
  const int right = RightAnswer(Run(kOpenGate, kGateOpen));
  ASSERT_GE(right, 0);
  RunResult r = Run(std::string(kOpenGate) + Solve(kGateOpen, (right + 1) % 3) + Press(5.0, "Left"), 5.5);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_FALSE(r.dump["parentsCorner"]["open"]);
  EXPECT_FLOAT_EQ(r.dump["state"]["audio"]["musicVolume"].get<float>(), 1);
  EXPECT_TRUE(fs::is_empty(dir / "prefs"));  // nothing stored
}

struct Shape {
  const char* size;
  const char* small;  // the same shape, cheaper to draw: the layout is the same
  const char* lang;
};

std::string Name(const Shape& s) {
  std::string size = s.size;
  size[size.find('x')] = '_';
  return size + "_" + s.lang;
}

void PrintTo(const Shape& s, std::ostream* os) { *os << Name(s); }

// Every button inside the screen and no two overlapping.
void ExpectInsideAndApart(const RunResult& r) {
  const Json screen = r.dump["state"]["screen"];
  const float halfW = screen["ScreenWidth"].get<float>() / 2, halfH = screen["ScreenHeight"].get<float>() / 2;
  const Json buttons = r.dump["parentsCorner"]["buttons"];
  ASSERT_GE(buttons.size(), 4u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Json& a = buttons[i]["box"];
    SCOPED_TRACE(buttons[i].dump());
    EXPECT_GE(At(a, 0), -halfW);
    EXPECT_LE(At(a, 2), halfW);
    EXPECT_GE(At(a, 1), -halfH);
    EXPECT_LE(At(a, 3), halfH);
    EXPECT_GT(At(a, 2) - At(a, 0), 0);  // a label was measured
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Json& b = buttons[j]["box"];
      const bool apart =
          At(a, 2) <= At(b, 0) || At(b, 2) <= At(a, 0) || At(a, 3) <= At(b, 1) || At(b, 3) <= At(a, 1);
      EXPECT_TRUE(apart) << buttons[j].dump();
    }
  }
}

class CornerPictures : public CornerScenario, public testing::WithParamInterface<Shape> {};

TEST_P(CornerPictures, GateAndSettingsFitTheScreen) {
  const Shape& s = GetParam();
  const std::string extra = std::string("--lang ") + s.lang;
  RunResult gate = Run(kOpenGate, kGateOpen, s.small, extra);
  ASSERT_EQ(gate.exitCode, 0) << gate.log;
  ExpectInsideAndApart(gate);
  const int right = RightAnswer(gate);
  ASSERT_GE(right, 0);

  const fs::path shots = fs::path(SCENARIO_SHOTS) / "parents_corner";
  fs::create_directories(shots);
  const std::string name = Name(s);
  // The gate, then the settings with the focus moved down to the on-screen buttons' row.
  const std::string replay = std::string(kOpenGate) + std::to_string(kGateOpen - 0.1) + " shot " + name +
                             "_gate\n" + Solve(kGateOpen, right) + Press(5.0, "Down") + Press(5.1, "Down") +
                             Press(5.2, "Down") + Press(5.3, "Down") + Press(5.4, "Down") + "5.6 shot " +
                             name + "_settings\n";
  fs::remove(shots / (name + "_gate.png"));
  fs::remove(shots / (name + "_settings.png"));
  RunResult settings = Run(replay, 5.7, s.size, extra + " --shots " + shots.string());
  ASSERT_EQ(settings.exitCode, 0) << settings.log;
  EXPECT_TRUE(fs::exists(shots / (name + "_gate.png")));
  EXPECT_TRUE(fs::exists(shots / (name + "_settings.png")));
  const Json c = settings.dump["parentsCorner"];
  EXPECT_EQ(c["screen"], "parentsScrObj");
  EXPECT_EQ(c["focused"], "BtnControls");
  ExpectInsideAndApart(settings);
  const std::string back = std::string(s.lang) == "ru" ? "Назад" : "Back";
  EXPECT_EQ(c["buttons"].back()["text"], back);
  EXPECT_EQ(settings.log.find("[warning]"), std::string::npos) << settings.log;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CornerPictures,
                         testing::Values(Shape{"1280x720", "128x72", "en"}, Shape{"1280x720", "128x72", "ru"},
                                         Shape{"720x1280", "72x128", "en"}, Shape{"720x1280", "72x128", "ru"},
                                         // phones and tablets, upright and on their side
                                         Shape{"1080x2340", "108x234", "ru"},
                                         Shape{"2340x1080", "234x108", "ru"},
                                         Shape{"1200x1920", "120x192", "ru"},
                                         Shape{"2048x1536", "128x96", "en"}),
                         [](const testing::TestParamInfo<Shape>& i) { return Name(i.param); });

}  // namespace
}  // namespace vel::scenario
