// The shipped winter level played through from the title to the exit and back into play, and lost once
// in its pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// Each locked friend waits under a low roof: a child who comes without the key and double-jumps again and
// again, Right held, stays before the friend, who stays locked.
TEST(WinterLocks, NoLockedFriendCanBeJumpedOver) {
  struct Case {
    const char* replay;
    const char* friendPath;
    double seconds;
  };
  const Case cases[] = {{"winter_lock_snowman", "Friends/Snowman", 74},
                        {"winter_lock_deer", "Friends/Deer", 131},
                        {"winter_lock_bunny", "Friends/Bunny", 201}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replay);
    RunArgs args{"assets/Scenes/Game.json", std::string("tests/scenarios/replays/") + c.replay + ".txt",
                 Seconds(c.seconds)};
    args.assets = "";
    args.size = "160x90";
    RunResult r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
    Json f = r.Subject(c.friendPath), p = r.Subject("player");
    ASSERT_TRUE(f.is_object() && p.is_object());
    EXPECT_TRUE(f["isLocked"].get<bool>());
    const float before = At(f["position"], 0) - At(p["position"], 0);
    EXPECT_GT(before, 0.0f);  // still on this side
    EXPECT_LT(before, 3.0f);  // and she did come up to the friend
  }
}

// "Continue" after the exit resumes past the exit house (6 units wide), where the level goes on far
// enough for friends to gather and for a way on.
TEST(WinterResumePlace, LiesPastTheExitWithRoomBeyondIt) {
  RunArgs args{"assets/Scenes/Game.json", "", Seconds(2)};
  args.assets = "";
  args.size = "160x90";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const Json resume = r.Object("TileMap/Objects/PosToContiniueAfterEnd"),
             exit = r.Object("TileMap/Objects/spr_Exit");
  ASSERT_TRUE(resume.is_object() && exit.is_object());
  EXPECT_GT(At(resume["position"], 0), At(exit["position"], 0) + 3 + 1.3f);  // clear of the house
  EXPECT_EQ(At(resume["position"], 1), At(exit["position"], 1));             // on the same ground
  const Json rect = r.dump["camera"]["rectTileMap"];
  const float rightEnd = At(rect, 0) + At(rect, 2);
  EXPECT_GE(rightEnd - At(resume["position"], 0), 30.0f);
}

// The sky star flies to the star of the level when it comes into view, and back to its corner once it
// has left the view, on both screen shapes (160 x 90 has the shape of 1280 x 720); all the way it
// keeps out of the score panel.
struct StarShape {
  const char* name;
  const char* replay;
};

void PrintTo(const StarShape& c, std::ostream* os) { *os << c.name; }

class WinterSkyStar : public testing::TestWithParam<StarShape> {};

struct At2 {
  float x, y;
};

// A rectangle of the HUD in the camera's frame: centre and half sizes.
struct HudBox {
  float x, y, halfW, halfH;
  bool Overlaps(const HudBox& o) const {
    return std::fabs(x - o.x) < halfW + o.halfW && std::fabs(y - o.y) < halfH + o.halfH;
  }
};

TEST_P(WinterSkyStar, ReturnsToItsCornerAndNeverCrossesTheScorePanel) {
  // The score panel's click box covers its picture and digits (the game scene's GameMenu/ScorePanel).
  const Json scene = Json::parse(ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Scenes/Game.json"));
  Json panelBox;
  for (const Json& o : scene["objects"])
    for (const Json& c : o.value("children", Json::array()))
      if (c.value("name", "") == "GameMenu")
        for (const Json& h : c["children"])
          if (h.value("name", "") == "ScorePanel") panelBox = h["components"][0];
  ASSERT_EQ(panelBox.value("type", ""), "BoxCollider");
  const float starHalf = 1;  // the 64 px sky star at half scale, 16 px a unit

  auto run = [&](double t) {
    RunArgs args{"assets/Scenes/Game.json",
                 std::string("tests/scenarios/replays/") + GetParam().replay + ".txt", Seconds(t)};
    args.assets = "";
    args.size = "160x90";
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    return r;
  };
  auto local = [](const RunResult& r, const std::string& path) {
    const Json cam = r.dump["camera"]["camPos"];
    const Json o = r.Object("Main Camera/GameMenu/" + path);
    return At2{At(o["position"], 0) - At(cam, 0), At(o["position"], 1) - At(cam, 1)};
  };
  const RunResult before = run(100);
  const At2 corner = local(before, "SkyStar");
  bool flew = false;
  for (double t : {178.0, 180.0, 183.0, 186.0, 213.0}) {
    SCOPED_TRACE(t);
    const RunResult r = run(t);
    const At2 star = local(r, "SkyStar"), panel = local(r, "ScorePanel");
    const HudBox starBox{star.x, star.y, starHalf, starHalf};
    const HudBox panelRect{panel.x + At(panelBox["center"], 0), panel.y + At(panelBox["center"], 1),
                           At(panelBox["size"], 0) * 0.5f, At(panelBox["size"], 1) * 0.5f};
    EXPECT_FALSE(starBox.Overlaps(panelRect)) << star.x << ", " << star.y;
    flew = flew || r.dump["camera"]["isInSvSheta"].get<bool>();
    if (t == 213.0) {
      EXPECT_NEAR(star.x, corner.x, 1e-3f);
      EXPECT_NEAR(star.y, corner.y, 1e-3f);
    }
  }
  EXPECT_TRUE(flew);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WinterSkyStar,
                         testing::Values(StarShape{"Portrait", "winter_playthrough_portrait"},
                                         StarShape{"Landscape", "winter_playthrough"}),
                         [](const testing::TestParamInfo<StarShape>& i) {
                           return std::string(i.param.name);
                         });

// The lift (4 x 2, its centre between 21 and 35.3) fills its pit (floor at 20, the snow beside it at 22)
// when down. With her standing in the pit it turns back at her head (2.8 above her feet) and goes on
// up to its top; she climbs out to the left with a jump, and then it comes all the way down again.
TEST(WinterLift, TurnsBackAtAChildInItsPitGoesOnAndComesDownOnceSheIsOut) {
  auto run = [](double t) {
    RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/winter_lift_pit.txt", Seconds(t)};
    args.assets = "";
    args.size = "160x90";
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    return r;
  };
  auto liftY = [](const RunResult& r) { return At(r.Object("TileMap/Objects/Lift")["position"], 1); };
  float lowest = 100, highest = 0;
  for (double t : {169.0, 170.0, 171.0, 172.0, 176.0}) {
    SCOPED_TRACE(t);
    const RunResult r = run(t);
    EXPECT_NEAR(At(r.Subject("player")["position"], 1), 20.0f, 1e-3f);  // in the pit
    lowest = std::min(lowest, liftY(r));
    highest = std::max(highest, liftY(r));
  }
  EXPECT_GE(lowest - 1, 20 + 2.8f - 2.0f / 60);  // never pressed onto her
  EXPECT_LT(lowest - 1, 20 + 2.8f + 1.0f);       // it did come down to her
  EXPECT_GT(highest, 35.0f);                     // and went on up to its top

  const RunResult out = run(178);
  const Json p = out.Subject("player");
  EXPECT_NEAR(At(p["position"], 1), 22.0f, 1e-3f);
  EXPECT_LT(At(p["position"], 0), 420.0f - 0.65f);
  EXPECT_EQ(out.log.find("[warning]"), std::string::npos) << out.log;
  EXPECT_NEAR(liftY(run(183)), 21.0f, 0.1f);  // down into its pit again
}

// Down in the pool to its floor against the left wall (the floor's top at 16, the snow beside the pool at
// 22, the pool's left edge at x = 260): Up held with Left swims her up and out onto the snow.
TEST(WinterPool, UpHeldOnThePoolFloorGetsHerOut) {
  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/winter_pool_floor_up.txt", Seconds(102.9)};
  args.assets = "";
  args.size = "160x90";
  RunResult onFloor = RunGame(args);
  ASSERT_EQ(onFloor.exitCode, 0) << onFloor.log;
  Json p = onFloor.Subject("player");
  EXPECT_NEAR(At(p["position"], 1), 16.0f, 0.01f);
  EXPECT_NEAR(At(p["position"], 0), 260.0f, 1.0f);

  args.length = Seconds(110);
  RunResult out = RunGame(args);
  ASSERT_EQ(out.exitCode, 0) << out.log;
  EXPECT_EQ(out.log.find("[warning]"), std::string::npos) << out.log;
  p = out.Subject("player");
  EXPECT_NEAR(At(p["position"], 1), 22.0f, 0.01f);
  EXPECT_LT(At(p["position"], 0), 255.0f);
  EXPECT_TRUE(out.LogHas("Out of the water"));
}

}  // namespace
}  // namespace vel::scenario
