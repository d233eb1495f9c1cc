/*
 * Checks which folder screenshots go to and what they are called, using a throwaway home folder on
 * the real disk. The folder lookup gets its environment through FakeEnv, which answers from the
 * map env, so the user's own HOME plays no part. Each row of the lookup test first sets up files
 * and variables, then asks for the folder. The naming test creates a file under each name before
 * it asks for the next one.
 */
#include "platform/video/screenshot_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace vel {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> env;
// The pointer belongs to the string in env and holds only until that entry changes. Null stands
// for an unset variable, as with getenv.
const char* FakeEnv(const char* var) {
  auto it = env.find(var);
  return it == env.end() ? nullptr : it->second.c_str();
}

class ScreenshotPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    home = fs::temp_directory_path() / ("vel-shots-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Bilder");
  }
  void TearDown() override { fs::remove_all(home); }
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // lookup reads it.
  void UserDirs(const fs::path& config, const std::string& line) {
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                             << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                             << line << "\n";
  }
  fs::path home;
};

TEST_F(ScreenshotPathTest, PicturesFolderAsXdgNamesIt) {
  struct Case {
    const char* name;
    std::string line;  // the XDG_PICTURES_DIR line, "" for no user-dirs.dirs
    bool ownConfigHome;
    std::string want;
    bool picturesThere = false;  // ~/Pictures exists
  };
  const std::string bilder = (home / "Bilder").string(), pictures = (home / "Pictures").string();
  const Case cases[] = {
      {"under $HOME", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", false, bilder},
      {"an absolute path", "XDG_PICTURES_DIR=\"" + bilder + "\"", false, bilder},
      {"in $XDG_CONFIG_HOME", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, bilder},
      {"a folder that is not there", "XDG_PICTURES_DIR=\"$HOME/Pictures\"", false, ""},
      {"$HOME itself means none", "XDG_PICTURES_DIR=\"$HOME/\"", false, ""},
      {"no entry", "XDG_MUSIC_DIR=\"$HOME/Bilder\"", false, ""},
      {"no file", "", false, ""},
      {"no entry: ~/Pictures, as xdg-user-dirs has it", "XDG_MUSIC_DIR=\"$HOME/Bilder\"", false, pictures,
       true},
      {"no file: ~/Pictures", "", false, pictures, true},
      {"named elsewhere: not ~/Pictures", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", false, bilder, true},
      {"$HOME itself: not ~/Pictures either", "XDG_PICTURES_DIR=\"$HOME/\"", false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one home, so what an earlier row made must go first.
    fs::remove(home / ".config" / "user-dirs.dirs");
    fs::remove_all(home / "xdg");
    fs::remove_all(home / "Pictures");
    if (c.picturesThere) fs::create_directories(home / "Pictures");
    // Replaces the whole map, so an XDG_CONFIG_HOME from an earlier row does not linger.
    env = {{"HOME", home.string()}};
    if (c.ownConfigHome) env["XDG_CONFIG_HOME"] = (home / "xdg").string();
    if (!c.line.empty()) UserDirs(c.ownConfigHome ? home / "xdg" : home / ".config", c.line);
    EXPECT_EQ(fs::path(ScreenshotPath::PicturesFolder(FakeEnv)).lexically_normal(),
              fs::path(c.want).lexically_normal());
  }
}

TEST_F(ScreenshotPathTest, NamedByDateAndTimeNeverOverAnEarlierOne) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 24;
  when.tm_hour = 8;
  when.tm_min = 15;
  when.tm_sec = 30;
  // Lets mktime work out summer time itself, so 08:15:30 is local time in whatever zone the test
  // runs.
  when.tm_isdst = -1;
  const std::time_t t = std::mktime(&when);
  const fs::path folder = home / "Bilder";
  const std::string first = ScreenshotPath::Unique(folder.string(), t);
  EXPECT_EQ(first, (folder / "velmira-2026-12-24-08-15-30.png").string());
  std::ofstream(first) << "png";
  // The time is the same, but the first name now exists on disk, so a suffix is added, counting
  // from 2.
  const std::string second = ScreenshotPath::Unique(folder.string(), t);
  EXPECT_EQ(second, (folder / "velmira-2026-12-24-08-15-30-2.png").string());
  std::ofstream(second) << "png";
  EXPECT_EQ(ScreenshotPath::Unique(folder.string(), t),
            (folder / "velmira-2026-12-24-08-15-30-3.png").string());
}

}  // namespace
}  // namespace vel
