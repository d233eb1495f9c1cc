#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct RunResult {
  int exitCode = -1;
  nlohmann::json dump;
  std::string log;
};

// Runs the real game binary headless and reads back its dump and log.
RunResult RunHeadless(const std::string& args) {
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("vel-headless-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::string dump = (dir / "dump.json").string();
  std::string log = (dir / "log.txt").string();
  std::string cmd = std::string("cd ") + VELMIRA_SOURCE_DIR + " && " + VELMIRA_BINARY + " --headless " +
                    args + " --dump " + dump + " --log " + log + " > /dev/null 2>&1";
  RunResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream d(dump);
  if (d) r.dump = nlohmann::json::parse(d, nullptr, false);
  std::stringstream ss;
  ss << std::ifstream(log).rdbuf();
  r.log = ss.str();
  fs::remove_all(dir);
  return r;
}

const char* kFixtures = "tests/fixtures";

TEST(HeadlessTest, RunsTheGivenFramesAndDumpsTheScene) {
  RunResult r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 30");
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["frames"], 30);
  bool found = false;
  for (auto& o : r.dump["objects"])
    if (o["path"] == "Level/Ground") {
      found = true;
      EXPECT_EQ(o["position"][1], -1.0);
    }
  EXPECT_TRUE(found);
}

Json ObjectAt(const Json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return o;
  return Json();
}

// Probes, trigger contacts and the loop together: a friend dropped from 4 units lands on a box
// whose top is at 0 and stays there.
TEST(HeadlessTest, AFriendFallsOntoABoxAndRestsThere) {
  std::string scene = std::string("--scene ") + kFixtures + "/scenes/fall_onto_box.json";
  RunResult early = RunHeadless(scene + " --frames 60");
  RunResult late = RunHeadless(scene + " --frames 150");
  ASSERT_EQ(early.exitCode, 0) << early.log;
  Json a = ObjectAt(early.dump, "Friends/Bear");
  Json b = ObjectAt(late.dump, "Friends/Bear");
  ASSERT_FALSE(a.is_null());
  float y = b["position"][1].get<float>();
  EXPECT_LT(y, 0.6f);                       // it fell
  EXPECT_GT(y, 0.0f);                       // onto the box, not through it
  EXPECT_EQ(a["position"], b["position"]);  // and rests
}

TEST(HeadlessTest, SameReplayAndSeedGiveTheSameDump) {
  std::string args = std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --replay " + kFixtures +
                     "/replays/keys.txt --seed 7 --seconds 2";
  RunResult a = RunHeadless(args);
  RunResult b = RunHeadless(args);
  ASSERT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.dump, b.dump);
}

TEST(HeadlessTest, BadReplayLineIsReportedAndTheRunGoesOn) {
  RunResult r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --replay " +
                            kFixtures + "/replays/bad_line.txt --frames 10");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("bad_line.txt line 2: unknown key \"Banana\"; line skipped"), std::string::npos)
      << r.log;
}

TEST(HeadlessTest, MissingSceneIsAWarningNotACrash) {
  RunResult r = RunHeadless("--scene no/such/scene.json --frames 5");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("no/such/scene.json: file not found"), std::string::npos) << r.log;
}

}  // namespace
