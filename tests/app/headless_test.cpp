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

// The binary with `args`, its exit status and what it wrote to stdout and stderr.
std::pair<int, std::string> RunCommandLine(const std::string& args) {
  fs::path out = fs::temp_directory_path() / ("vel-cli-" + std::to_string(::getpid()) + ".txt");
  std::string cmd = std::string("cd ") + VELMIRA_SOURCE_DIR +
                    " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + VELMIRA_BINARY + " " + args + " > " +
                    out.string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::stringstream ss;
  ss << std::ifstream(out).rdbuf();
  fs::remove(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

struct CliCase {
  const char* args;
  int exitCode;
  const char* says;
};

TEST(HeadlessTest, CommandLineVersionUsageErrorsAndUnreadableFiles) {
  const std::string two = std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 2 ";
  const CliCase cases[] = {
      {"--version", 0, "velmira " VELMIRA_VERSION "\n"},
      {"--no-such-option", 2, "The following argument was not expected: --no-such-option"},
      {"--headless --lang xx", 2, "--lang: xx not in {en,ru}"},
      {"--headless --fullscreen --windowed", 2, "--fullscreen excludes --windowed"},
      {"--headless --frames", 2, "--frames: 1 required"},
      {"--headless --scene no/such/scene.json --frames 5", 1,
       "velmira: cannot read the scene no/such/scene.json"},
      {"--headless --replay no/such/replay.txt --frames 5", 1,
       "velmira: cannot read the replay no/such/replay.txt"},
  };
  for (const CliCase& c : cases) {
    auto [code, said] = RunCommandLine(c.args);
    EXPECT_EQ(code, c.exitCode) << c.args << "\n" << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << "\n" << said;
  }
  for (const char* ok : {"--lang ru", "--lang en", "--fullscreen", "--windowed"}) {
    auto [code, said] = RunCommandLine("--headless " + two + ok);
    EXPECT_EQ(code, 0) << ok << "\n" << said;
  }
}

}  // namespace
