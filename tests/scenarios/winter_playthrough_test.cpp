// The shipped winter level played through from the title to the exit and back into play.
#include <gtest/gtest.h>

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
  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/winter_playthrough.txt", Seconds(213)};
  args.assets = "";  // the game's own assets and level bundles
  args.size = "160x90";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;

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
  EXPECT_EQ(r.log.find("Reload"), std::string::npos);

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
}

}  // namespace
}  // namespace vel::scenario
