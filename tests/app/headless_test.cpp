/*
 * Tests the built game from outside: each test composes a shell command, runs the binary and
 * judges it by its exit status, its console text and the files it leaves. RunHeadless serves the
 * tests that look into the scene dump or the log, RunCommandLine those about options and messages,
 * and a few tests build their own command for a signal, a file-size limit or a special
 * environment. Commands first change to the source folder, because the fixture paths are relative
 * to it. Temporary names carry the process id, so test processes running side by side don't share
 * files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct RunResult {
  // Stays -1 when the program did not exit by itself, for example when a signal ended it.
  int exitCode = -1;
  // Null when no dump was written, and a discarded value when the file is not valid JSON.
  nlohmann::json dump;
  std::string log;
};

// Runs the real game binary headless and reads back its dump and log.
RunResult RunHeadless(const std::string& args) {
  // The process id separates test processes; the counter separates runs within one, such as the
  // two that a test compares.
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
  // system() returns a wait status, not the exit code: on Linux an exit with 1 comes back as 256,
  // so the macros must unpack it.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream d(dump);
  // Parsing without exceptions lets the test fail on its own checks, where the log can be printed,
  // instead of on a throw here.
  if (d) r.dump = nlohmann::json::parse(d, nullptr, false);
  std::stringstream ss;
  // A log that was not written reads as an empty string.
  ss << std::ifstream(log).rdbuf();
  r.log = ss.str();
  // The folder goes only after both files are in memory; nothing in the result refers to it.
  fs::remove_all(dir);
  return r;
}

const char* kFixtures = "tests/fixtures";

TEST(HeadlessTest, RunsTheGivenFramesAndDumpsTheScene) {
  RunResult r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 30");
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["frames"], 30);
  // The flag is needed because a missing object would otherwise skip the position check and let
  // the test pass.
  bool found = false;
  for (auto& o : r.dump["objects"])
    if (o["path"] == "Level/Ground") {
      found = true;
      EXPECT_EQ(o["position"][1], -1.0);
    }
  EXPECT_TRUE(found);
}

// Returns the first object with that path, or null JSON when there is none, so callers can test
// for presence with is_null().
Json ObjectAt(const Json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return o;
  return Json();
}

// Probes, trigger contacts and the loop together: a friend dropped from 4 units lands on a box
// whose top is at 0 and stays there.
TEST(HeadlessTest, AFriendFallsOntoABoxAndRestsThere) {
  std::string scene = std::string("--scene ") + kFixtures + "/scenes/fall_onto_box.json";
  // At 60 frames a second these runs last 1 s and 2.5 s. The friend must have landed by the first
  // of them, because the two positions are compared exactly.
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
  // The whole dump is compared, so anything in it that differs from run to run, such as a
  // wall-clock time, would break this test.
  EXPECT_EQ(a.dump, b.dump);
}

TEST(HeadlessTest, BadReplayLineIsReportedAndTheRunGoesOn) {
  RunResult r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --replay " +
                            kFixtures + "/replays/bad_line.txt --frames 10");
  // A bad line is worth a warning but does not change the exit status.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("bad_line.txt line 2: unknown key \"Banana\"; line skipped"), std::string::npos)
      << r.log;
}

// The binary with `args`, its exit status and what it wrote to stdout and stderr.
std::pair<int, std::string> RunCommandLine(const std::string& args) {
  // There is no counter in this name: each call removes its file before it returns, so calls
  // within one process must follow one another.
  fs::path out = fs::temp_directory_path() / ("vel-cli-" + std::to_string(::getpid()) + ".txt");
  // The dummy drivers let commands without --headless run on a machine with no display or sound
  // device.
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
  // A piece that the output must contain, not the whole of it.
  const char* says;
};

TEST(HeadlessTest, CommandLineVersionUsageErrorsAndUnreadableFiles) {
  const std::string two = std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 2 ";
  // The exit codes tell the kinds of failure apart: 2 for a command line that is wrong in itself,
  // 1 for a well-formed one whose file cannot be read.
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
  // The accepted counterparts of the refused options above, so a check that refuses everything
  // would not pass.
  for (const char* ok : {"--lang ru", "--lang en", "--fullscreen", "--windowed"}) {
    auto [code, said] = RunCommandLine("--headless " + two + ok);
    EXPECT_EQ(code, 0) << ok << "\n" << said;
  }
}

// A run length or seed the game cannot hold is a usage error that repeats what was given.
TEST(HeadlessTest, RunLengthAndSeedOutsideTheirRangeAreUsageErrors) {
  const std::string two = std::string("--headless --scene ") + kFixtures + "/scenes/two_boxes.json ";
  // The limits meet at 60 frames a second: 35791394 s make 2147483640 frames, which still fit
  // below 2147483647, and one second more would not. The cases for whole numbers sit just outside
  // the range, 2147483648 frames and a seed of 2^64, while 2^64 - 1 is accepted. 0.05 s makes 3
  // frames. The form with "=" keeps a negative value attached to its option.
  const CliCase cases[] = {
      {"--seconds 4e7", 2, "--seconds: expected a number of seconds above 0 and up to 35791394, got \"4e7\""},
      {"--seconds 1e10", 2, "got \"1e10\""},
      {"--seconds nan", 2, "got \"nan\""},
      {"--seconds inf", 2, "got \"inf\""},
      {"--seconds 0", 2, "got \"0\""},
      {"--seconds=-1", 2, "got \"-1\""},
      {"--seconds 1s", 2, "got \"1s\""},
      {"--frames 0", 2, "--frames: expected a whole number of frames from 1 to 2147483647, got \"0\""},
      {"--frames 2.5", 2, "got \"2.5\""},
      {"--frames 2147483648", 2, "got \"2147483648\""},
      {"--frames 1e300", 2, "got \"1e300\""},
      {"--frames=-5", 2, "got \"-5\""},
      {"--frames 2 --seed=-1", 2,
       "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
      {"--frames 2 --seed 18446744073709551616", 2, "got \"18446744073709551616\""},
      {"--frames 2 --seed x", 2, "got \"x\""},
      {"--frames 2 --seed 18446744073709551615 --verbose", 0, "stopped after 2 frames"},
      {"--seconds 0.05 --verbose", 0, "stopped after 3 frames"},
  };
  for (const CliCase& c : cases) {
    auto [code, said] = RunCommandLine(two + c.args);
    EXPECT_EQ(code, c.exitCode) << c.args << "\n" << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << "\n" << said;
    if (c.exitCode == 2) {
      // Keeps a usage error to a short message; a full option list printed along with it would go
      // over this length.
      EXPECT_LT(said.size(), 200u) << said;
    }
  }
}

// stderr carries warnings and errors; the developer's lines only with --verbose, and always in --log.
TEST(HeadlessTest, TheConsoleIsQuietUnlessVerbose) {
  const std::string run =
      std::string("--headless --scene ") + kFixtures + "/scenes/two_boxes.json --frames 2 ";
  const fs::path log = fs::temp_directory_path() / ("vel-quiet-" + std::to_string(::getpid()) + ".txt");
  // Every write to /dev/full fails as on a full disk. The failed screenshot provides the warning
  // that must appear and also causes the exit code of 1.
  auto [code, said] = RunCommandLine(run + "--screenshot /dev/full --log " + log.string());
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("[warning] Video: cannot write the screenshot /dev/full"), std::string::npos) << said;
  EXPECT_EQ(said.find("[info]"), std::string::npos) << said;
  // The same run's log must hold the info line that the console left out, which shows that the
  // line was filtered there and not simply never logged.
  std::stringstream file;
  file << std::ifstream(log).rdbuf();
  EXPECT_NE(file.str().find("[info] Velmira: stopped after 2 frames"), std::string::npos) << file.str();
  fs::remove(log);
  auto [verboseCode, verbose] = RunCommandLine(run + "--verbose");
  EXPECT_EQ(verboseCode, 0);
  EXPECT_NE(verbose.find("[info] Velmira: stopped after 2 frames"), std::string::npos) << verbose;
}

// --console puts the developer's console on the screen, fed by the log; without it there is none.
TEST(HeadlessTest, TheConsoleIsOnTheScreenOnlyWhenAskedFor) {
  for (bool asked : {false, true}) {
    RunResult r = RunHeadless(std::string("--scene ") + kFixtures + "/scenes/two_boxes.json --frames 3" +
                              (asked ? " --console" : ""));
    // One check covers both directions: the object must be present when asked for and absent when
    // not.
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(!ObjectAt(r.dump, "logConsoleObj").is_null(), asked) << r.dump.dump();
  }
}

// A window game with no display to show it on says so once and stops at once with 1, whatever the
// reason: no server at DISPLAY, no display named at all, a video driver that does not exist.
TEST(HeadlessTest, AWindowWithoutADisplayFailsOnceAndAtOnce) {
  // env changes the variables for the game alone; -u removes one that the test's own session may
  // have set.
  const struct {
    const char* env;
    const char* says;
  } cases[] = {
      {"env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:59731", "DISPLAY=:59731 does not answer"},
      {"env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"env SDL_VIDEODRIVER=no-such-driver", "no-such-driver not available"},
  };
  for (const auto& c : cases) {
    fs::path out = fs::temp_directory_path() / ("vel-nodisplay-" + std::to_string(::getpid()) + ".txt");
    // `timeout` stands for the spinning process this once was; it would end with 124.
    std::string cmd = std::string("cd ") + VELMIRA_SOURCE_DIR +
                      " && VELMIRA_PREFS_DIR=" + fs::temp_directory_path().string() +
                      "/vel-nodisplay-prefs SDL_AUDIODRIVER=dummy timeout 5 " + c.env + " " + VELMIRA_BINARY +
                      " --windowed > " + out.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream ss;
    ss << std::ifstream(out).rdbuf();
    fs::remove(out);
    const std::string said = ss.str();
    // A code of 1 also rules out 124, with which timeout reports a program it had to stop.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << c.env << "\n" << said;
    EXPECT_NE(said.find("velmira: no window can be shown: no display can be reached"), std::string::npos)
        << c.env << "\n"
        << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.env << "\n" << said;
    size_t count = 0;
    // Counts the messages by their prefix; moving on by one character after each match is enough,
    // since the prefix cannot overlap itself.
    for (size_t at = said.find("velmira:"); at != std::string::npos; at = said.find("velmira:", at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << said;
  }
}

// A full disk or a missing folder: the run says so; a screenshot that was asked for fails the run.
TEST(HeadlessTest, WritesThatFailSaySo) {
  const std::string two =
      std::string("--headless --scene ") + kFixtures + "/scenes/two_boxes.json --frames 2 ";
  // A lost log leaves the exit code at 0, whereas a lost screenshot makes it 1, because the
  // screenshot is what the run was asked to produce.
  const CliCase cases[] = {
      {"--screenshot /dev/full", 1,
       "[warning] Video: cannot write the screenshot /dev/full: No space left on device"},
      {"--screenshot /no/such/folder/shot.png", 1,
       "[warning] Video: cannot write the screenshot /no/such/folder/shot.png: No such file or directory"},
      {"--log /dev/full", 0, "[warning] Log: cannot write the log file /dev/full: "},
      {"--log /proc/no/such/log.txt", 0, "[warning] Log: cannot write the log file /proc/no/such/log.txt"},
  };
  for (const CliCase& c : cases) {
    auto [code, said] = RunCommandLine(two + c.args);
    EXPECT_EQ(code, c.exitCode) << c.args << "\n" << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << "\n" << said;
    EXPECT_EQ(said.find("LOG ERROR"), std::string::npos) << said;
    size_t warnings = 0;
    // Exactly one warning: a log that fails at each line must not repeat its complaint each time.
    for (size_t at = said.find("[warning]"); at != std::string::npos; at = said.find("[warning]", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 1u) << said;
  }
  // The missing folder must not have been created on the way to the failure.
  EXPECT_FALSE(fs::exists("/no/such/folder/shot.png"));
}

TEST(HeadlessTest, ReplayEventsAfterTheRunsEndAreOneWarning) {
  const fs::path replay = fs::temp_directory_path() / ("vel-late-" + std::to_string(::getpid()) + ".txt");
  // With a run of 1 s only the first event falls inside it. The other two are reported together,
  // by their number and the time of the earlier one.
  std::ofstream(replay) << "0.5 key down Space\n3999.0 key up Space\n4000.0 key down Left\n";
  RunResult r = RunHeadless(std::string("--scene ") + kFixtures +
                            "/scenes/two_boxes.json --seconds 1 --replay " + replay.string());
  fs::remove(replay);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("2 events from 3999.000 s on come after the run ends at 1.000 s; not applied"),
            std::string::npos)
      << r.log;
}

}  // namespace

namespace reliability {

// Ends with a space, so options can be appended directly.
const std::string kTwoBoxes = std::string("--headless --scene ") + kFixtures + "/scenes/two_boxes.json ";

// Starts from an empty folder even if an earlier process with the same id left one behind. The
// caller removes it at the end, and the name keeps tests apart within one process.
fs::path TempDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("vel-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadAll(const fs::path& path) {
  std::stringstream ss;
  ss << std::ifstream(path).rdbuf();
  return ss.str();
}

// A dump that cannot be written whole fails the run and leaves nothing that reads as a dump: a full
// disk, a folder in its place, a file-size limit (which no longer kills the program).
TEST(HeadlessTest, ADumpThatCannotBeWrittenWholeFailsTheRunAndLeavesNoPart) {
  const fs::path dir = TempDir("dump-fail");
  const std::string limited = (dir / "limited.json").string();
  const std::string folder = (dir / "folder").string();
  fs::create_directories(folder);
  struct Case {
    std::string prefix, args, says;
  };
  // ulimit applies to the shell that runs it and its children; the parentheses in the command
  // below confine it to a subshell. The limit is one block, which the dump has to exceed for this
  // case to fail as expected.
  const Case cases[] = {
      {"", "--dump /dev/full", "[warning] Dump: cannot write /dev/full: No space left on device"},
      {"", "--dump " + folder, "[warning] Dump: cannot write " + folder},
      {"ulimit -f 1; ", "--dump " + limited, "[warning] Dump: cannot write " + limited + ": File too large"},
  };
  for (const Case& c : cases) {
    int code = -1;
    std::string said;
    if (c.prefix.empty()) {
      std::tie(code, said) = RunCommandLine(kTwoBoxes + "--frames 2 " + c.args);
    } else {  // the limit is the shell's, so the command goes through one
      const fs::path out = dir / "said.txt";
      const std::string cmd = "cd " + std::string(VELMIRA_SOURCE_DIR) + " && (" + c.prefix +
                              "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + VELMIRA_BINARY + " " +
                              kTwoBoxes + "--frames 2 " + c.args + ") > " + out.string() + " 2>&1";
      const int status = std::system(cmd.c_str());
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      said = ReadAll(out);
    }
    EXPECT_EQ(code, 1) << c.args << "\n" << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.args << "\n" << said;
  }
  // The part written before the limit struck must be gone, while the folder that stood in the
  // dump's place must still be there.
  EXPECT_FALSE(fs::exists(limited));
  EXPECT_TRUE(fs::is_directory(folder));
  fs::remove_all(dir);
}

// SIGTERM and SIGINT end a long headless run at the next frame, its dump and screenshot written.
TEST(HeadlessTest, TermAndIntEndTheRunWithItsFilesWritten) {
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const fs::path dir = TempDir(std::string("signal-") + signal);
    // The game runs in the background so the shell can signal it by its process id. The loop waits
    // for the log to name the scene, so the signal meets a run already under way, and wait passes
    // the game's exit status on as the command's own. A shell without job control starts
    // background commands with SIGINT ignored, so the INT case also needs the game to install its
    // own handler.
    const std::string cmd =
        "cd " + std::string(VELMIRA_SOURCE_DIR) + " && (SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
        VELMIRA_BINARY + " " + kTwoBoxes + "--seconds 3000 --dump " + (dir / "dump.json").string() +
        " --screenshot " + (dir / "shot.png").string() + " --log " + (dir / "log.txt").string() +
        " & pid=$!; until grep -q 'starting scene' " + (dir / "log.txt").string() +
        " 2>/dev/null; do sleep 0.05; done; kill -" + signal + " $pid; wait $pid)";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const Json dump = Json::parse(ReadAll(dir / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << ReadAll(dir / "log.txt");
    // The full run would have 3000 * 60 = 180000 frames; fewer show that the signal cut it short.
    EXPECT_LT(dump["frames"].get<int64_t>(), 3000 * 60);
    EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
    fs::remove_all(dir);
  }
}

TEST(HeadlessTest, AReplayEndingAfterTheLongestRunIsAUsageError) {
  const fs::path dir = TempDir("replay-end");
  // No length is given in the first run, so the replay's last event would set it, and 1e12 s is
  // far beyond the longest run.
  std::ofstream(dir / "far.txt") << "0.5 key down Space\n1e12 key up Space\n";
  auto [code, said] = RunCommandLine(kTwoBoxes + "--replay " + (dir / "far.txt").string());
  EXPECT_EQ(code, 2) << said;
  EXPECT_NE(said.find("ends at 1e+12 s, after the longest run (35791394 s); give --seconds or --frames"),
            std::string::npos)
      << said;
  // With a length given the run is fine: the late event is only reported.
  std::tie(code, said) = RunCommandLine(kTwoBoxes + "--frames 2 --replay " + (dir / "far.txt").string());
  EXPECT_EQ(code, 0) << said;
  fs::remove_all(dir);
}

// F11 and Alt+Enter toggle full screen (the choice is stored), F12 saves a screenshot, as in a window.
TEST(HeadlessTest, AReplaysWindowKeysDoWhatTheWindowsDo) {
  struct Case {
    const char* replay;
    const char* fullScreen;  // the stored choice
    size_t shots;
  };
  // A second toggle takes the stored choice back to "0", and Alt counts as held because it is not
  // released before Return. F12 is released between its presses, so it gives two screenshots, and
  // with no toggle there is no stored choice. The last event, at 0.4 s, is frame 24 of the 40.
  const Case cases[] = {
      {"0.1 key down F11\n0.2 key up F11\n", "1", 0},
      {"0.1 key down F11\n0.2 key up F11\n0.3 key down LeftAlt\n0.4 key down Return\n", "0", 0},
      {"0.1 key down F12\n0.2 key up F12\n0.3 key down F12\n", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replay);
    const fs::path dir = TempDir("window-keys");
    std::ofstream(dir / "keys.txt") << c.replay;
    // HOME and the preferences folder both point into the temporary folder, so the user's own
    // settings are neither read nor changed and the screenshots can be counted there.
    const std::string cmd = "cd " + std::string(VELMIRA_SOURCE_DIR) + " && HOME=" + dir.string() +
                            " VELMIRA_PREFS_DIR=" + (dir / "prefs").string() + " " + VELMIRA_BINARY + " " +
                            kTwoBoxes + "--frames 40 --replay " + (dir / "keys.txt").string() +
                            " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const Json settings = Json::parse(ReadAll(dir / "prefs" / "settings.json"), nullptr, false);
    // A settings file that was not written and one without this entry both read as "", which is
    // what the screenshot case expects.
    EXPECT_EQ(settings.is_object() ? settings.value("video_fullscreen", "") : "", c.fullScreen);
    size_t shots = 0;
    // Iterating over a folder that does not exist throws, so it is made here in case the run
    // stored nothing.
    fs::create_directories(dir / "prefs");
    // Each comparison adds 1 for a PNG and 0 for another file, such as settings.json.
    for (const auto& f : fs::directory_iterator(dir / "prefs")) shots += f.path().extension() == ".png";
    EXPECT_EQ(shots, c.shots);
    fs::remove_all(dir);
  }
}

}  // namespace reliability
