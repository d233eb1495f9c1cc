// The goal-seeking player finishes every shipped level from its start: each tile-map bundle the game
// ships (found in the bundles folder, not listed here) is played to its exit with every lock opened.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kBundles = fs::path(VELMIRA_SOURCE_DIR) / "assets/StreamingAssets/AndroidAssetBundles";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A level is a bundle (a zip) that holds a Tiled map: its entry names stand in the zip uncompressed.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kBundles, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string bytes = ReadAll(it->path());
    if (bytes.rfind("PK\x03\x04", 0) == 0 && bytes.find(".tmx") != std::string::npos)
      out.push_back(fs::relative(it->path(), kBundles).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, TheGoalSeekingPlayerMeetsEveryFriendAndFinishesIt) {
  const fs::path dir = fs::temp_directory_path() / ("vel-goal-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd =
      "cd " + std::string(VELMIRA_SOURCE_DIR) + " && VELMIRA_PREFS_DIR=" + (dir / "prefs").string() + " " +
      GOAL_PLAYER + " --level " + GetParam() + " --report " + (dir / "report.json").string() +
      " -- --headless --size 320x180 --seconds 1500 --dump " + (dir / "dump.json").string() + " --log " +
      (dir / "log.txt").string() + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = ReadAll(dir / "log.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
  const Json report = Json::parse(ReadAll(dir / "report.json"), nullptr, false);
  ASSERT_TRUE(report.is_object()) << log;
  EXPECT_TRUE(report["finished"].get<bool>()) << report.dump(2);
  EXPECT_EQ(report["locksOpened"].size(), report["locks"].get<size_t>()) << report.dump(2);
  // Every friend of the level met on the way, those on planks and ledges up high too.
  EXPECT_EQ(report["friendsMet"], report["friends"]) << report.dump(2);
  // The run ended at the exit (the ground may go on past it), in the menu it opens, well before the
  // time given.
  const Json dump = Json::parse(ReadAll(dir / "dump.json"), nullptr, false);
  float exitX = NAN;
  for (const Json& o : dump.value("objects", Json::array())) {
    const std::string path = o.value("path", "");
    if (path.size() >= 8 && path.compare(path.size() - 8, 8, "spr_Exit") == 0)
      exitX = o["position"][0].get<float>();
  }
  ASSERT_FALSE(std::isnan(exitX)) << "no exit in the dump";
  EXPECT_GT(report["farthestX"].get<float>(), exitX - 3) << report.dump(2);
  EXPECT_TRUE(dump["state"]["pause"].get<bool>());
  EXPECT_LT(dump["time"].get<double>(), 1500);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Every shipped level is found: at least the winter one.
TEST(ShippedLevels, AreFoundInTheBundlesFolder) {
  const auto levels = ShippedLevels();
  EXPECT_NE(std::find(levels.begin(), levels.end(), "tilemaps/tile_map"), levels.end());
}

}  // namespace
