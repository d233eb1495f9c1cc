// The frozen lake and the night forest played through from the title to their exits, each from the scene
// that loads its own bundles; and every lock of both tried without its key, jumping and double-jumping at it.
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

Json Template(const std::string& kind) {
  return Json::parse(ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Prefabs/Friends/" + kind + ".json"));
}

Json Settings(const Json& tpl) {
  for (const Json& c : tpl["components"])
    if (c.value("type", "") == "CharacterSettings") return c;
  return Json::object();
}

// What the map holds, read from its text: the points of its pick-ups and the hello clips of its friends.
struct MapFriends {
  int pickUpPoints = 0;
  std::set<std::string> helloClips;
};

MapFriends ReadMap(const std::string& level) {
  const std::string map = ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Levels/" + level + ".tmx");
  const std::regex type("type=\"Friends/(\\w+)\"");
  MapFriends out;
  for (auto it = std::sregex_iterator(map.begin(), map.end(), type); it != std::sregex_iterator(); ++it) {
    const Json s = Settings(Template((*it)[1].str()));
    if (s.value("isPickImmediatly", false)) out.pickUpPoints += s.value("point", 0);
    if (!s.value("helloAudioClip", "").empty()) out.helloClips.insert(s.value("helloAudioClip", ""));
  }
  return out;
}

struct Playthrough {
  const char* level;
  double seconds;
  std::vector<const char*> unlocked;  // the locked friends; each thanks with its own clip
  const char* usedKey;                // gone once it opened its lock
  const char* keptKey;                // stays as a friend
  const char* friendTune;
  float exitX;  // the exit house's x, world units
};

class LevelPlaythrough : public ::testing::TestWithParam<Playthrough> {};

TEST_P(LevelPlaythrough, EveryFriendMetEveryLockOpenedThePickUpsTakenAndTheExitOpensTheMenu) {
  const Playthrough& p = GetParam();
  const std::string level = p.level;
  RunArgs args{"assets/Scenes/Levels/" + level + ".json",
               "tests/scenarios/replays/" + level + "_playthrough.txt", Seconds(p.seconds)};
  args.assets = "";  // the game's own assets and level bundles
  args.size = "160x90";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
  EXPECT_FALSE(r.LogHas("reloading scene"));

  for (const char* name : p.unlocked) {
    const Json f = r.Subject(std::string("Friends/") + name);
    ASSERT_TRUE(f.is_object()) << name;
    EXPECT_FALSE(f["isLocked"].get<bool>()) << name;
  }
  EXPECT_FALSE(r.Subject(std::string("Friends/") + p.usedKey).is_object()) << p.usedKey;
  const Json kept = r.Subject(std::string("Friends/") + p.keptKey);
  ASSERT_TRUE(kept.is_object()) << p.keptKey;
  EXPECT_FALSE(kept["isKey"].get<bool>());

  const MapFriends map = ReadMap(level);
  EXPECT_GT(map.pickUpPoints, 0);
  EXPECT_EQ(r.dump["state"]["score"].get<int>(), map.pickUpPoints);
  EXPECT_GT(r.dump["state"]["health"].get<int>(), 0);

  // Every friend of the map greeted, each unlocked one thanked; the level's own tune and a friend's tune.
  std::set<std::string> clips;
  for (const Json& a : r.dump["audio"]) clips.insert(a.value("clip", ""));
  EXPECT_GE(map.helloClips.size(), 5u);
  for (const std::string& hello : map.helloClips) EXPECT_TRUE(clips.count(hello)) << hello;
  for (std::string name : p.unlocked) {
    for (char& c : name) c = static_cast<char>(std::tolower(c));
    EXPECT_TRUE(clips.count("Audio/Sfx/thanks_" + name)) << name;
  }
  EXPECT_TRUE(clips.count("Audio/Music/" + level));
  EXPECT_TRUE(clips.count(p.friendTune));

  // The exit house opened the menu: play paused, the menu's tune, the player at the house.
  EXPECT_TRUE(r.dump["state"]["pause"].get<bool>());
  EXPECT_EQ(r.dump["audio"].back()["clip"], "Audio/Music/menu");
  EXPECT_NEAR(At(r.Subject("player")["position"], 0), p.exitX, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPlaythrough,
    ::testing::Values(
        Playthrough{"lake", 192, {"Bunny", "Hedgehog"}, "Mitten", "Mouse", "Audio/Music/friend_1", 541},
        Playthrough{"forest", 192, {"Mouse", "Deer"}, "Lantern", "Bullfinch", "Audio/Music/friend_2", 541}),
    [](const auto& info) { return std::string(info.param.level); });

// A lock cannot be jumped over: without its key the player, jumping and double-jumping at it for twenty
// seconds, stays on its near side and the friend stays locked.
struct LockTry {
  const char* level;
  const char* replay;
  double seconds;
  const char* lockedFriend;
  float wallX;  // the near side of the wall the friend's tunnel goes through, world units
  const char* thanksClip;
};

class LockCannotBeJumped : public ::testing::TestWithParam<LockTry> {};

TEST_P(LockCannotBeJumped, TheKeylessPlayerStaysOnTheNearSide) {
  const LockTry& t = GetParam();
  RunArgs args{std::string("assets/Scenes/Levels/") + t.level + ".json",
               std::string("tests/scenarios/replays/") + t.replay + ".txt", Seconds(t.seconds)};
  args.assets = "";
  args.size = "160x90";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
  const Json f = r.Subject(std::string("Friends/") + t.lockedFriend);
  ASSERT_TRUE(f.is_object());
  EXPECT_TRUE(f["isLocked"].get<bool>());
  const float x = At(r.Subject("player")["position"], 0);
  EXPECT_LT(x, At(f["position"], 0));
  EXPECT_GT(x, t.wallX - 4.0f);  // she did get to the lock, in its tunnel
  EXPECT_EQ(r.CountPlayed(t.thanksClip), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockCannotBeJumped,
    ::testing::Values(
        LockTry{"lake", "lake_lock_bunny_jumps", 58, "Bunny", 112, "Audio/Sfx/thanks_bunny"},
        LockTry{"lake", "lake_lock_hedgehog_jumps", 120, "Hedgehog", 300, "Audio/Sfx/thanks_hedgehog"},
        LockTry{"forest", "forest_lock_mouse_jumps", 86, "Mouse", 192, "Audio/Sfx/thanks_mouse"},
        LockTry{"forest", "forest_lock_deer_jumps", 130, "Deer", 320, "Audio/Sfx/thanks_deer"}),
    [](const auto& info) { return std::string(info.param.replay); });

}  // namespace
}  // namespace vel::scenario
