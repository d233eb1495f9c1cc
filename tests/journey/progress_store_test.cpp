/*
 * Checks that saved progress survives a round trip, damaged text, a newer format, a full disk and
 * a writer killed in the middle of a save. The tests work on real files in a directory that the
 * fixture empties before a test and removes after it. A round trip saves through one store and
 * loads through another, so nothing remembered in memory can stand in for the file. LogCapture
 * counts the warnings, because one warning for a problem, and none without one, is part of the
 * behaviour.
 */
#include "journey/progress_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/base/log.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

struct ProgressStoreTest : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("vel-progress-" + std::to_string(::getpid()));
  void SetUp() override {
    // A leftover .bad or temporary file would upset the checks for existence and the file count.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File() const { return (dir / "progress.json").string(); }
  // The unnamed stream closes at the end of the statement, so the text is complete on disk before
  // a Load follows.
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  // A file that cannot be opened gives an empty string, just as an empty file does.
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Two friends helped in winter and none at the lake give 2 and 0 stars, so a mix-up of levels
// shows.
Progress Sample() {
  Progress p;
  p.current = "lake";
  p.Reach("winter");
  p.Reach("lake");
  p.Help("winter", "Snowman");
  p.Help("winter", "Deer");
  return p;
}

TEST_F(ProgressStoreTest, WhatIsSavedReadsBackAndNoTemporaryFileStays) {
  ProgressStore store(dir.string());
  ASSERT_TRUE(store.Save(Sample()));
  Progress back;
  EXPECT_EQ(ProgressStore(dir.string()).Load(back), ProgressStore::State::Loaded);
  EXPECT_EQ(back, Sample());
  EXPECT_EQ(back.Stars("winter"), 2);
  EXPECT_EQ(back.Stars("lake"), 0);
  int files = 0;
  // A temporary file left behind would make this 2.
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ProgressStoreTest, AProgressWithoutACurrentLevelReadsBackWithoutAWarning) {
  Progress p;
  p.Reach("winter");
  ASSERT_TRUE(ProgressStore(dir.string()).Save(p));
  LogCapture log;
  Progress back;
  EXPECT_EQ(ProgressStore(dir.string()).Load(back), ProgressStore::State::Loaded);
  EXPECT_EQ(back, p);
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ProgressStoreTest, ADamagedFileIsKeptAsBadWithOneWarningAndPlayStartsFresh) {
  const std::string good = ProgressStore::ToText(Sample());
  struct Case {
    const char* what;
    std::string text;
  };
  // Half of a good text breaks off inside the JSON. A version that is absent, negative or text
  // counts as damage, unlike a number that is too high, which gives Newer.
  for (const Case& c : {Case{"empty", ""}, Case{"truncated", good.substr(0, good.size() / 2)},
                        Case{"not JSON", "progress: winter"}, Case{"a list", "[1, 2]"},
                        Case{"no version", R"({"current": "winter"})"},
                        Case{"a negative version", R"({"version": -3, "current": "winter"})"},
                        Case{"a version that is text", R"({"version": "1"})"}}) {
    SCOPED_TRACE(c.what);
    // Without this, the copy kept by the previous case would still lie there when this one starts.
    fs::remove(File() + ".bad");
    Write(c.text);
    LogCapture log;
    // Starts filled, so the comparison with an empty Progress proves that Load resets the caller's
    // object.
    Progress p = Sample();
    ProgressStore store(dir.string());
    EXPECT_EQ(store.Load(p), ProgressStore::State::Damaged);
    EXPECT_EQ(p, Progress{});
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(File()), std::string::npos);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(Read(File() + ".bad"), c.text);
    // The next save writes a fresh file beside the kept one.
    EXPECT_TRUE(store.Save(p));
    EXPECT_EQ(Read(File() + ".bad"), c.text);
  }
}

TEST_F(ProgressStoreTest, OddPartsAreLeftOutWithOneWarningAndTheRestIsKept) {
  struct Case {
    const char* what;
    std::string text;
    // Deer is the one good friend in the cases, hence 1. Where "helped" is itself a list, no
    // friend can be read and the count is 0.
    int winterStars;
  };
  const std::string huge(5000, 'x');
  for (const Case& c :
       {Case{"a friend that is a number",
             R"({"version":1,"reached":["winter"],"helped":{"winter":["Deer",7]}})", 1},
        Case{"a huge name",
             R"({"version":1,"reached":["winter"],"helped":{"winter":["Deer",")" + huge + R"("]}})", 1},
        Case{"a huge number as the level",
             R"({"version":1,"current":1e308,"reached":["winter"],"helped":{"winter":["Deer"]}})", 1},
        Case{"a negative number among the levels",
             R"({"version":1,"reached":["winter",-5],"helped":{"winter":["Deer"]}})", 1},
        Case{"helped is a list", R"({"version":1,"reached":["winter"],"helped":[1]})", 0}}) {
    SCOPED_TRACE(c.what);
    Write(c.text);
    LogCapture log;
    Progress p;
    EXPECT_EQ(ProgressStore(dir.string()).Load(p), ProgressStore::State::Loaded);
    EXPECT_TRUE(p.Reached("winter"));
    EXPECT_EQ(p.Stars("winter"), c.winterStars);
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
}

TEST_F(ProgressStoreTest, AFileOfANewerVersionIsLeftUntouched) {
  const std::string newer = R"({"version": 7, "current": "moon", "stars": {"moon": 99}})";
  Write(newer);
  LogCapture log;
  Progress p;
  ProgressStore store(dir.string());
  EXPECT_EQ(store.Load(p), ProgressStore::State::Newer);
  EXPECT_EQ(log.Warnings().size(), 1u);
  // The refusal lasts beyond the Load: this store must not replace a file it cannot fully read.
  EXPECT_FALSE(store.Writable());
  EXPECT_FALSE(store.Save(Sample()));
  EXPECT_EQ(Read(File()), newer);
  EXPECT_FALSE(fs::exists(File() + ".bad"));
}

TEST_F(ProgressStoreTest, ADiskThatIsFullKeepsTheOldFileWithOneWarning) {
  ProgressStore store(dir.string());
  Progress old;
  old.Reach("winter");
  ASSERT_TRUE(store.Save(old));
  const std::string before = Read(File());
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // The temporary file lands on the kernel's always-full device: every write to it fails as on a
    // full disk.
    fs::create_symlink("/dev/full", store.TempPath());
    EXPECT_FALSE(store.Save(Sample()));
    // symlink_status looks at the link itself, where a plain exists would follow it to the device.
    // The link must be gone, or creating it again in the second round would throw.
    EXPECT_FALSE(fs::exists(fs::symlink_status(store.TempPath())));
    EXPECT_EQ(Read(File()), before);
  }
  EXPECT_EQ(log.Warnings().size(), 1u);  // once until a save succeeds again
  EXPECT_TRUE(store.Save(Sample()));
  Progress back;
  EXPECT_EQ(ProgressStore(dir.string()).Load(back), ProgressStore::State::Loaded);
  EXPECT_EQ(back, Sample());
}

// A writer killed at a random moment, a thousand times: the file left always reads back whole, as the
// progress before the save or after it.
TEST_F(ProgressStoreTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
  Progress a = Sample(), b = Sample();
  for (int i = 0; i < 40; ++i) b.Help("lake", "Friend" + std::to_string(i));  // a longer file
  ASSERT_TRUE(ProgressStore(dir.string()).Save(a));
  // The fixed seed repeats the same waits in each run, though the scheduling of the processes
  // still varies.
  std::mt19937 rng(2027);
  std::uniform_int_distribution<int> wait(0, 1500);  // microseconds
  for (int round = 0; round < 1000; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ProgressStore writer(dir.string());
      // Even rounds save b and odd ones a, so each save changes the content. The loop has no end,
      // which keeps the child from returning into the test runner.
      for (int n = 0;; ++n) writer.Save(n % 2 ? a : b);
    }
    ::usleep(static_cast<useconds_t>(wait(rng)));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that no writer is still at work when the file is read, and
    // leaves no dead processes piling up over the rounds.
    int status = 0;
    ::waitpid(child, &status, 0);
    Progress back;
    std::string why, dropped;
    bool newer = false;
    // Parses the text directly, so a failure can print its reason and the round.
    ASSERT_TRUE(ProgressStore::FromText(Read(File()), back, why, newer, dropped))
        << "round " << round << ": " << why;
    ASSERT_TRUE(back == a || back == b) << "round " << round;
  }
}

}  // namespace
}  // namespace vel
