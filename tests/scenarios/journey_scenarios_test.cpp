// The journey played through the real game: from the winter level's end on to the next level of a test
// list, a second start from the data kept, and the hints for the youngest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

struct JourneyScenario : ::testing::Test {
  fs::path prefs = fs::temp_directory_path() / ("vel-journey-scn-" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(prefs); }
  void TearDown() override { fs::remove_all(prefs); }
  RunArgs Args(const std::string& replay, double seconds) const {
    RunArgs a{"assets/Scenes/Game.json", replay, Seconds(seconds)};
    a.assets = JOURNEY_ASSETS;
    a.size = "160x90";
    a.env = "VELMIRA_PREFS_DIR=" + prefs.string();
    return a;
  }
  Json Kept() const {
    std::ifstream in(prefs / "progress.json");
    return Json::parse(in, nullptr, false);
  }
};

int WarningsNaming(const RunResult& r, const std::string& what) {
  int n = 0;
  for (size_t at = r.log.find("[warning]"); at != std::string::npos; at = r.log.find("[warning]", at + 1))
    n += r.log.substr(at, r.log.find('\n', at) - at).find(what) != std::string::npos;
  return n;
}

// The times (game seconds) of the log lines that begin with `prefix`, and the names they give.
std::vector<std::pair<double, std::string>> Lines(const std::string& log, const std::string& prefix) {
  std::vector<std::pair<double, std::string>> out;
  const std::regex line(prefix + " \"([^\"]+)\" at ([0-9.]+) s");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
    out.emplace_back(std::stod((*it)[2].str()), (*it)[1].str());
  return out;
}

// The path of the title row's n-th card, "" when there is none.
std::string CardPath(const RunResult& r, int n) {
  const std::string suffix = "/LevelRow/Level" + std::to_string(n);
  for (const Json& o : r.dump["objects"]) {
    const std::string path = o.value("path", "");
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return path;
  }
  return "";
}

// Where an object is on a screen of w x h pixels (origin at the bottom left).
std::pair<int, int> Pixels(const RunResult& r, const std::string& path, int w, int h) {
  const Json cam = r.dump["camera"];
  const float viewH = 2 * cam["orthographicSize"].get<float>(), viewW = viewH * w / h;
  const Json o = r.Object(path);
  const float x = At(o["position"], 0) - At(cam["camPos"], 0),
              y = At(o["position"], 1) - At(cam["camPos"], 1);
  return {static_cast<int>(std::lround(x / viewW * w + w / 2.0f)),
          static_cast<int>(std::lround(y / viewH * h + h / 2.0f))};
}

TEST_F(JourneyScenario, TheWayOnLeadsToTheNextLevelAndASecondStartGoesOnThere) {
  RunResult r = RunGame(Args("tests/scenarios/replays/winter_playthrough.txt", 218));
  ASSERT_EQ(r.exitCode, 0) << r.log;
  // The listed level without its bundles: one warning, and the journey goes past it.
  EXPECT_EQ(WarningsNaming(r, "\"gone\""), 1) << r.log;
  EXPECT_FALSE(r.HasWarningBesides("\"gone\"")) << r.log;
  EXPECT_TRUE(r.LogHas("Journey: \"winter\" ends with 3 friends helped"));
  EXPECT_TRUE(r.LogHas("Journey: on to \"tiny\""));
  // The small level is built: its fox, its map, and the player at its start.
  EXPECT_TRUE(r.Subject("Friends/Fox").is_object());
  EXPECT_FALSE(r.Subject("Friends/Snowman").is_object());
  const Json start = r.Object("TileMap/Objects/PosForStart");
  ASSERT_TRUE(start.is_object());
  // She began there and, still holding Left, walked on to the small level's left wall.
  const float x = At(r.Subject("player")["position"], 0);
  EXPECT_LE(x, At(start["position"], 0) + 0.01f);
  EXPECT_GT(x, 1.0f);
  EXPECT_NEAR(At(start["position"], 0), 6.0f, 0.01f);  // the small level's marker, not the winter one's
  const Json kept = Kept();
  ASSERT_TRUE(kept.is_object());
  EXPECT_EQ(kept["current"], "tiny");
  EXPECT_EQ(kept["reached"], Json::array({"winter", "tiny"}));
  EXPECT_EQ(kept["helped"]["winter"].size(), 3u);

  // A second start with the same data folder: the title shows both levels, the winter one with three
  // stars, and the level she was in is built from its start.
  RunResult second = RunGame(Args("", 1));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_TRUE(second.LogHas("Journey: level \"tiny\""));
  EXPECT_TRUE(second.Subject("Friends/Fox").is_object());
  EXPECT_TRUE(second.dump["state"]["pause"].get<bool>());
  int cards = 0, winterStars = 0, tinyStars = 0;
  for (const Json& o : second.dump["objects"]) {
    const std::string path = o.value("path", "");
    const size_t row = path.find("/LevelRow/Level");
    if (row == std::string::npos) continue;
    const std::string rest = path.substr(row + 15);
    cards += rest.find('/') == std::string::npos;
    winterStars += rest.rfind("1/Star", 0) == 0;
    tinyStars += rest.rfind("2/Star", 0) == 0;
  }
  EXPECT_EQ(cards, 2);
  EXPECT_EQ(winterStars, 3);
  EXPECT_EQ(tinyStars, 0);
  const Json start2 = second.Object("TileMap/Objects/PosForStart");
  ASSERT_TRUE(start2.is_object());
  EXPECT_NEAR(At(second.Subject("player")["position"], 0), At(start2["position"], 0), 0.01f);

  // A tap on the winter card plays the winter level from its start; the level she is in stays kept.
  const std::string winterCard = CardPath(second, 1);
  ASSERT_FALSE(winterCard.empty());
  const auto [px, py] = Pixels(second, winterCard, 160, 90);
  std::ostringstream tap;
  tap << "0.5 mouse down 0 " << px << " " << py << "\n0.6 mouse up 0 " << px << " " << py << "\n";
  const fs::path replay = prefs.parent_path() / ("vel-tap-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(replay) << tap.str();
  RunResult tapped = RunGame(Args(replay.string(), 1.5));
  fs::remove(replay);
  ASSERT_EQ(tapped.exitCode, 0) << tapped.log;
  EXPECT_TRUE(tapped.LogHas("reloading scene")) << tapped.log;
  EXPECT_TRUE(tapped.Subject("Friends/Snowman").is_object());
  EXPECT_FALSE(tapped.dump["state"]["pause"].get<bool>());  // straight into play
  EXPECT_EQ(Kept()["current"], "winter");
  EXPECT_EQ(Kept()["reached"], Json::array({"winter", "tiny"}));

  // By keys: the focus goes on from Exit to the cards (Start, About, Exit, winter, tiny); Return on the
  // second card plays that level.
  std::ostringstream keys;
  double t = 0.5;
  for (int i = 0; i < 4; ++i, t += 0.2) keys << t << " key down Down\n" << t + 0.05 << " key up Down\n";
  keys << t << " key down Return\n" << t + 0.05 << " key up Return\n";
  const fs::path byKeys = prefs.parent_path() / ("vel-keys-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(byKeys) << keys.str();
  RunResult pressed = RunGame(Args(byKeys.string(), 2.5));
  fs::remove(byKeys);
  ASSERT_EQ(pressed.exitCode, 0) << pressed.log;
  EXPECT_TRUE(pressed.LogHas("Menu keys: Level2 pressed")) << pressed.log;
  EXPECT_TRUE(pressed.LogHas("reloading scene")) << pressed.log;
  EXPECT_EQ(Kept()["current"], "tiny");
}

// Standing still after Go: the sparkle comes after 10 s over the snowman's carrot (the key of the
// nearest lock), the arrow after 20 s.
TEST_F(JourneyScenario, HintsComeAfterTenAndTwentySecondsOfNothingNew) {
  const std::string go =
      "1.00 mouse down 0 80 51\n1.10 mouse up 0 80 51\n2.00 mouse down 0 80 9\n2.10 mouse up 0 80 9\n";
  const fs::path replay = prefs.parent_path() / ("vel-hints-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(replay) << go;
  RunResult r = RunGame(Args(replay.string(), 24));
  fs::remove(replay);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const auto sparkles = Lines(r.log, "Hints: a sparkle over");
  const auto arrows = Lines(r.log, "Hints: an arrow toward");
  ASSERT_EQ(sparkles.size(), 1u) << r.log;
  ASSERT_EQ(arrows.size(), 1u) << r.log;
  EXPECT_EQ(sparkles[0].second, "Carrot");
  EXPECT_EQ(arrows[0].second, "Carrot");
  EXPECT_NEAR(sparkles[0].first, 2.1 + 10, 0.1);
  EXPECT_NEAR(arrows[0].first, 2.1 + 20, 0.1);
  const Json sparkle = r.Object("Hints/Sparkle"), arrow = r.Object("Hints/Arrow"),
             carrot = r.Subject("Friends/Carrot");
  ASSERT_TRUE(sparkle.is_object() && arrow.is_object() && carrot.is_object());
  EXPECT_TRUE(sparkle["active"].get<bool>());
  EXPECT_NEAR(At(sparkle["position"], 0), At(carrot["position"], 0), 1.0f);
  EXPECT_GT(At(sparkle["position"], 1), At(carrot["position"], 1));
  EXPECT_TRUE(arrow["active"].get<bool>());
  // The arrow sits at the view's right edge, toward the carrot far to the right.
  EXPECT_GT(At(arrow["position"], 0), At(r.Subject("player")["position"], 0));
  EXPECT_LT(At(arrow["position"], 0), At(carrot["position"], 0));
}

// Through the whole winter play-through: a sparkle never shows within 10 s of something new (a friend
// met for the first time, a key taken), nor an arrow within 20 s.
TEST_F(JourneyScenario, HintsNeverShowWhileTheChildMakesProgress) {
  RunResult r = RunGame(Args("tests/scenarios/replays/winter_playthrough.txt", 208));
  ASSERT_EQ(r.exitCode, 0) << r.log;
  std::vector<double> progress;
  std::set<std::string> met;
  for (const Json& a : r.dump["audio"]) {
    const std::string clip = a.value("clip", "");
    const double t = a.value("time", 0.0);
    if ((clip.rfind("Audio/Sfx/hello_", 0) == 0 && met.insert(clip).second) || clip == "Audio/Sfx/select" ||
        clip.rfind("Audio/Sfx/thanks_", 0) == 0)
      progress.push_back(t);
  }
  ASSERT_GT(progress.size(), 8u);
  const auto sparkles = Lines(r.log, "Hints: a sparkle over"),
             arrows = Lines(r.log, "Hints: an arrow toward");
  for (const auto& [t, name] : sparkles)
    for (double p : progress)
      EXPECT_FALSE(p < t && t - p < 10 - 0.05) << name << " at " << t << ", progress at " << p;
  for (const auto& [t, name] : arrows)
    for (double p : progress)
      EXPECT_FALSE(p < t && t - p < 20 - 0.05) << name << " at " << t << ", progress at " << p;
}

}  // namespace
}  // namespace vel::scenario
