// The shipped winter level played through from the title to the exit and back into play, and lost once
// in its pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The points the level's pick-ups pay: every friend placed in the map whose template collects at once.
int PickUpPoints() {
  const std::string map = ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Levels/winter.tmx");
  const std::regex type("type=\"Friends/(\\w+)\"");
  int sum = 0;
  for (auto it = std::sregex_iterator(map.begin(), map.end(), type); it != std::sregex_iterator(); ++it) {
    Json t = Json::parse(
        ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Prefabs/Friends/" + (*it)[1].str() + ".json"));
    for (const Json& c : t["components"])
      if (c.value("type", "") == "CharacterSettings" && c.value("isPickImmediatly", false))
        sum += c.value("point", 0);
  }
  return sum;
}

std::set<std::string> PlayedClips(const Json& dump, double from = 0) {
  std::set<std::string> clips;
  for (const Json& a : dump.value("audio", Json::array()))
    if (a.value("time", 0.0) >= from) clips.insert(a.value("clip", ""));
  return clips;
}

TEST(WinterPlaythrough, EveryFriendMetEveryLockOpenedThePickUpsPaidAndTheExitOpensTheMenu) {
  // Up to the celebration after Continue, before she walks on (her progress in a folder of its own).
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("vel-winter-" + std::to_string(::getpid()));
  std::filesystem::remove_all(prefs);
  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/winter_playthrough.txt", Seconds(213.4)};
  args.assets = "";  // the game's own assets and level bundles
  args.size = "160x90";
  args.env = "VELMIRA_PREFS_DIR=" + prefs.string();
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_FALSE(r.HasWarningBesides("come after the run ends")) << r.log;

  for (const char* name : {"Snowman", "Deer", "Bunny"}) {
    Json f = r.Subject(std::string("Friends/") + name);
    ASSERT_TRUE(f.is_object()) << name;
    EXPECT_FALSE(f["isLocked"].get<bool>()) << name;
  }
  // The carrot and the mitten are used up; the squirrel, a key with a thanks text, stays as a friend.
  EXPECT_FALSE(r.Subject("Friends/Carrot").is_object());
  EXPECT_FALSE(r.Subject("Friends/Mitten").is_object());
  ASSERT_TRUE(r.Subject("Friends/Squirrel").is_object());
  EXPECT_FALSE(r.Subject("Friends/Squirrel")["isKey"].get<bool>());

  EXPECT_EQ(r.dump["state"]["score"].get<int>(), PickUpPoints());
  EXPECT_GT(r.dump["state"]["health"].get<int>(), 0);
  EXPECT_FALSE(r.LogHas("reloading scene"));

  // Every friend greeted; each unlocked friend thanked; both friend tunes played.
  const std::set<std::string> clips = PlayedClips(r.dump);
  for (const char* f : {"penguin", "snowman", "squirrel", "deer", "bear", "owl", "fox", "bunny"})
    EXPECT_TRUE(clips.count(std::string("Audio/Sfx/hello_") + f)) << f;
  for (const char* f : {"snowman", "deer", "bunny"})
    EXPECT_TRUE(clips.count(std::string("Audio/Sfx/thanks_") + f)) << f;
  EXPECT_TRUE(clips.count("Audio/Music/friend_1"));
  EXPECT_TRUE(clips.count("Audio/Music/friend_2"));

  // The exit opened the menu (its music came back late in the run), and continue went back to play.
  EXPECT_TRUE(PlayedClips(r.dump, 200).count("Audio/Music/menu"));
  EXPECT_FALSE(r.dump["state"]["pause"].get<bool>());
  Json p = r.Subject("player");
  EXPECT_GT(At(p["position"], 0), 560.0f);  // near the exit at the level's right end

  // The end: the three friends she helped gathered round her, a star for each over her head, the
  // fanfare, and the way on beside her.
  const Json resume = r.Object("TileMap/Objects/PosToContiniueAfterEnd");
  ASSERT_TRUE(resume.is_object());
  int guests = 0, stars = 0;
  for (const Json& o : r.dump["objects"]) {
    const std::string path = o.value("path", "");
    if (path.rfind("Celebration/Guests/", 0) == 0 && std::count(path.begin(), path.end(), '/') == 2) {
      ++guests;
      EXPECT_NEAR(At(o["position"], 0), At(resume["position"], 0), 6.0f) << path;  // round the resume place
    }
    stars += path.rfind("Celebration/Stars/Star", 0) == 0;
  }
  EXPECT_EQ(guests, 3);
  EXPECT_EQ(stars, 3);
  for (const char* name : {"Snowman", "Deer", "Bunny"})
    EXPECT_TRUE(r.Object(std::string("Celebration/Guests/") + name + "(Clone)").is_object()) << name;
  EXPECT_TRUE(PlayedClips(r.dump, 200).count("Audio/Sfx/fanfare"));
  ASSERT_TRUE(r.Object("Celebration/WayOn").is_object());
  EXPECT_TRUE(r.LogHas("Journey: \"winter\" ends with 3 friends helped"));

  // Walking into the way on goes on to the next level of the journey (with the shipped list, the
  // frozen lake, from its start).
  args.length = Seconds(217);
  RunResult on = RunGame(args);
  ASSERT_EQ(on.exitCode, 0) << on.log;
  EXPECT_TRUE(on.LogHas("Journey: on to \"lake\""));
  EXPECT_TRUE(on.LogHas("reloading scene"));
  EXPECT_FALSE(on.Object("Celebration").is_object());

  // A second start with the same data folder: the title's row shows the winter level with its three
  // stars, and the level she went on to (the lake) starts from its start.
  RunArgs again{"assets/Scenes/Game.json", "", Seconds(1)};
  again.assets = "";
  again.size = "160x90";
  again.env = args.env;
  RunResult second = RunGame(again);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  int rowStars = 0, cards = 0;
  for (const Json& o : second.dump["objects"]) {
    const std::string path = o.value("path", "");
    if (path.find("/LevelRow/Level") == std::string::npos) continue;
    cards += path.size() > 6 && path.substr(path.size() - 6) == "Level1";
    rowStars += path.find("/Level1/Star") != std::string::npos;
  }
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(rowStars, 3);
  EXPECT_TRUE(second.LogHas("Journey: level \"lake\""));
  EXPECT_TRUE(second.dump["state"]["pause"].get<bool>());  // the title
  std::filesystem::remove_all(prefs);
}

// From the title into the pool, where the player stays: the water takes all health, the game over carries
// her back to the start marker and the level loads again, with play going on from the marker.
TEST(WinterPoolRestart, AllHealthLostInThePoolRestartsAtTheStartMarker) {
  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/winter_pool_restart.txt", Seconds(182)};
  args.assets = "";
  args.size = "160x90";
  RunResult after = RunGame(args);
  ASSERT_EQ(after.exitCode, 0) << after.log;
  EXPECT_EQ(after.log.find("[warning]"), std::string::npos) << after.log;
  double gameOver = 0;
  int ouches = 0;
  for (const Json& a : after.dump["audio"])
    if (a["clip"] == "Audio/Sfx/ouch") {
      gameOver = a["time"].get<double>();
      ++ouches;
    }
  ASSERT_GT(ouches, 25) << after.log;  // 4 a cycle from 100 and more
  EXPECT_GT(gameOver, 150.0);

  // A second after the last cycle: health is below zero and the player is on her way back, not reloaded.
  args.length = Seconds(gameOver + 1.0);
  RunResult flying = RunGame(args);
  EXPECT_LT(flying.dump["state"]["health"].get<int>(), 0);
  EXPECT_GE(flying.dump["state"]["health"].get<int>(), -4);  // the game over came with the first step below 0
  EXPECT_EQ(At(flying.Subject("player")["position"], 2), -4.0f);
  EXPECT_FALSE(flying.LogHas("reloading scene"));

  // The level loaded once more; the counters start again and the player stands at the marker.
  EXPECT_NE(after.log.find("reloading scene"), std::string::npos);
  EXPECT_EQ(after.log.find("reloading scene"), after.log.rfind("reloading scene"));
  EXPECT_EQ(after.dump["state"]["health"].get<int>(), 100);
  EXPECT_EQ(after.dump["state"]["score"].get<int>(), 0);
  EXPECT_FALSE(after.dump["state"]["pause"].get<bool>());
  const Json marker = after.Object("TileMap/Objects/PosForStart");
  ASSERT_TRUE(marker.is_object());
  const Json p = after.Subject("player");
  EXPECT_NEAR(At(p["position"], 0), At(marker["position"], 0), 0.01f);
  EXPECT_NEAR(At(p["position"], 1), At(marker["position"], 1), 0.01f);
  EXPECT_EQ(At(p["position"], 2), -1.0f);  // her own depth again
}

}  // namespace
}  // namespace vel::scenario
