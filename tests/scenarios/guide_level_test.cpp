// A small level made by following docs/levels.md step by step: the map as Tiled saves it
// (tests/scenarios/guide/guide.tmx) put beside the tilesets in a copy of the assets, shipped with the
// guide's bundle command, and played in the game scene from the title to its exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

int PointsOf(const fs::path& tpl) {
  std::ifstream in(tpl);
  Json t = Json::parse(in);
  for (const Json& c : t["components"])
    if (c.value("type", "") == "CharacterSettings") return c.value("point", 0);
  return 0;
}

TEST(GuideLevel, MadeByTheGuideItShipsLoadsAndPlaysToTheExit) {
  if (std::system("command -v python3 > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not installed: the guide's bundle step cannot run";
  const fs::path source = VELMIRA_SOURCE_DIR;
  const fs::path assets = fs::temp_directory_path() / ("vel-guide-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::copy(source / "assets", assets, fs::copy_options::recursive);
  fs::copy_file(source / "tests/scenarios/guide/guide.tmx", assets / "Levels/guide.tmx");
  const std::string ship = "python3 " + (source / "content/levels/make_bundles.py").string() + " " +
                           (assets / "Levels/guide.tmx").string() + " --assets " + assets.string() + " > " +
                           (assets / "ship.log").string() + " 2>&1";
  ASSERT_EQ(std::system(ship.c_str()), 0) << ship;

  RunArgs args{"assets/Scenes/Game.json", "tests/scenarios/replays/guide_level.txt", Seconds(26)};
  args.assets = assets.string();
  args.size = "160x90";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
  // The friends from the bundle stand where the map's tile objects put them: the snowman's feet on
  // the ground line at x = 40 (640 px).
  Json snowman = r.Subject("Friends/Snowman");
  ASSERT_TRUE(snowman.is_object()) << r.dump["friends"];
  EXPECT_NEAR(At(snowman["position"], 0), 40.0f, 1e-3f);
  EXPECT_NEAR(At(snowman["position"], 1), 22.0f, 1e-3f);
  // The gift paid, the carrot carried to the snowman and used up, the snowman thanked.
  EXPECT_FALSE(snowman["isLocked"].get<bool>());
  EXPECT_FALSE(r.Subject("Friends/Carrot").is_object());
  EXPECT_EQ(r.dump["state"]["score"].get<int>(), PointsOf(source / "assets/Prefabs/Friends/Gift.json"));
  EXPECT_EQ(r.CountPlayed("Audio/Sfx/thanks_snowman"), 1);
  // The exit house opened the menu (play paused, the menu's tune) with the player at the house.
  Json player = r.Subject("player");
  EXPECT_GT(At(player["position"], 0), 66.0f);
  EXPECT_NEAR(At(player["position"], 1), 22.0f, 1e-3f);
  EXPECT_TRUE(r.dump["state"]["pause"].get<bool>());
  EXPECT_EQ(r.dump["audio"].back()["clip"], "Audio/Music/menu");
  fs::remove_all(assets);
}

}  // namespace
}  // namespace vel::scenario
