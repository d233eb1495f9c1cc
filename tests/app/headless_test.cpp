#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Run {
  int exitCode = -1;
  nlohmann::json dump;
  std::string log;
};

// Runs the real game binary headless and reads back its dump and log.
Run RunHeadless(const std::string& args) {
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("vel-headless-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::string dump = (dir / "dump.json").string();
  std::string log = (dir / "log.txt").string();
  std::string cmd = std::string("cd ") + VELMIRA_SOURCE_DIR + " && " + VELMIRA_BINARY + " --headless " + args +
                    " --dump " + dump + " --log " + log + " > /dev/null 2>&1";
  Run r;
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
  Run r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 30");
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

TEST(HeadlessTest, SameReplayAndSeedGiveTheSameDump) {
  std::string args = std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --replay " + kFixtures +
                     "/replays/keys.txt --seed 7 --seconds 2";
  Run a = RunHeadless(args);
  Run b = RunHeadless(args);
  ASSERT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.dump, b.dump);
}

TEST(HeadlessTest, BadReplayLineIsReportedAndTheRunGoesOn) {
  Run r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --replay " + kFixtures +
                      "/replays/bad_line.txt --frames 10");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("bad_line.txt line 2: unknown key \"Banana\"; line skipped"), std::string::npos) << r.log;
}

TEST(HeadlessTest, MissingSceneIsAWarningNotACrash) {
  Run r = RunHeadless("--scene no/such/scene.json --frames 5");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("no/such/scene.json: file not found"), std::string::npos) << r.log;
}

}  // namespace
