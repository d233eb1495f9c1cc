/*
 * Runs the settings store against a temporary folder and checks what is read back, what lies on
 * disk afterwards and which warnings were logged. The store is reached through static calls and
 * keeps its state between them, so the tests use Reload to play a restart of the program. Beside
 * normal use they cover a damaged file, a failed write, a file that cannot be read and a value
 * that is too long.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log.h"

namespace vel {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Removes what an earlier run with the same process id may have left. The folder is not created
  // here, so the first write has to make it.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

// There is no call to Save: SetString and DeleteKey write the file themselves, or the changes
// would be lost at Reload.
TEST_F(SettingsTest, ValuesSurviveARestart) {
  EXPECT_FALSE(Settings::HasKey("app_texts_ts"));
  EXPECT_EQ(Settings::GetString("app_texts_ts", "none"), "none");
  Settings::SetString("app_texts_ts", "1766400000");
  Settings::SetString("lang", "ru");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("app_texts_ts"), "1766400000");
  Settings::DeleteKey("lang");
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("lang"));
  // Writing goes through this temporary file, which must not remain after a successful write.
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

// Opened as binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The keys read before the damage are kept, and the first write afterwards puts the damaged bytes
// into settings.json.bad before the new file takes their place.
TEST_F(SettingsTest, DamagedFileKeepsItsReadableKeysAndIsKeptBesideTheNewOne) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> kept;
  };
  // Only strings count as readable, so the number n is dropped even where it is well formed. A
  // byte that is not UTF-8 costs its own key and not "lang". An array or an empty file is damaged
  // too, with 0 keys kept.
  const Case cases[] = {
      {R"({"lang": "ru", "app_texts_ts": "17", trunc)", {{"lang", "ru"}, {"app_texts_ts", "17"}}},
      {R"({"lang": "ru", "n": 1e999})", {{"lang", "ru"}}},
      {R"({"lang": "ru", "n": 3, "x": [1, 2)", {{"lang", "ru"}}},
      {"{\"lang\": \"ru\", \"bad\": \"\xff\"}", {{"lang", "ru"}}},
      {R"(["lang", "ru"])", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json", std::ios::binary) << c.text;
    // Reload comes before the log capture, yet the warning is expected in it: the file is read at
    // the first look-up, not by Reload.
    Settings::Reload();
    LogCapture log;
    for (const auto& [key, value] : c.kept) EXPECT_EQ(Settings::GetString(key, "?"), value) << key;
    EXPECT_FALSE(Settings::HasKey("n"));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("settings.json is damaged"), std::string::npos);
    EXPECT_NE(log.Warnings()[0].find(std::to_string(c.kept.size()) + " readable keys kept"),
              std::string::npos)
        << log.Warnings()[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad"));  // nothing written yet
    Settings::SetString("fullscreen", "1");
    EXPECT_EQ(ReadAll(dir / "settings.json.bad"), c.text);
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("fullscreen"), "1");
    for (const auto& [key, value] : c.kept) EXPECT_EQ(Settings::GetString(key, "?"), value) << key;
    Settings::SetString("fullscreen", "0");  // a sound file now: the kept copy stays as it was
    EXPECT_EQ(ReadAll(dir / "settings.json.bad"), c.text);
    // Neither the writes nor the second reading may add a warning.
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
}

TEST_F(SettingsTest, AFailedWriteLeavesNoTemporaryFileAndWarnsOnceUntilAWriteSucceeds) {
  // A file cannot be renamed over a folder, so the temporary file gets written but the last step
  // fails.
  std::filesystem::create_directories(dir / "settings.json" / "in-the-way");  // the rename cannot happen
  LogCapture log;
  // This failure gives the warning; the two SetString calls after it fail as well and stay silent.
  EXPECT_FALSE(Settings::Save());
  Settings::SetString("fullscreen", "1");
  Settings::SetString("fullscreen", "0");
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("cannot replace"), std::string::npos) << log.Warnings()[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));

  std::filesystem::remove_all(dir / "settings.json");
  // A successful write ends the silence, so the next failure is reported again and the count goes
  // to 2.
  EXPECT_TRUE(Settings::Save());
  std::filesystem::remove_all(dir);
  // With a file in place of the folder not even the temporary file can be made, hence "cannot
  // write" here and "cannot replace" above.
  std::ofstream(dir.string()) << "a file where the folder belongs";
  EXPECT_FALSE(Settings::Save());
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[1].find("cannot write"), std::string::npos) << log.Warnings()[1];
  std::filesystem::remove_all(dir);
}

// A file that is there and cannot be read is left as it is: one warning, and what the run changes is
// kept in memory. Larger than settings take is refused alike, without reading it.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOverAndChangesLiveForTheRun) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
  };
  // The size in the second row is the 70000 letters plus 10 characters before them and 2 after,
  // 70012 in all.
  const Case cases[] = {
      // Reading /proc/self/mem from its start fails as a damaged disk does, even for root.
      {"read error", [](const auto& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
       "Input/output error"},
      {"too large",
       [](const auto& p) { std::ofstream(p) << "{\"lang\": \"" << std::string(70000, 'x') << "\"}"; },
       "70012 bytes, more than settings take (65536)"},
      {"no permission",
       [](const auto& p) {
         std::ofstream(p) << R"({"lang": "ru"})";
         std::filesystem::permissions(p, std::filesystem::perms::none);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "settings.json";
    c.make(path);
    if (std::string(c.name) == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
    // The link's target cannot be read, so for that row the test compares where the link points
    // instead of the contents.
    const std::string before = std::filesystem::is_symlink(path) ? "" : ReadAll(path);
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetString("lang", "none"), "none");
    Settings::SetString("lang", "en");
    Settings::SetString("music", "0.50");
    // Save reports failure for the whole run, while the look-up after it still gives the changed
    // value from memory.
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(Settings::GetString("lang"), "en");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("cannot be read (" + std::string(c.why) + ")"), std::string::npos)
        << log.Warnings()[0];
    EXPECT_LT(log.Warnings()[0].size(), 300u);
    if (std::filesystem::is_symlink(path))
      EXPECT_EQ(std::filesystem::read_symlink(path), "/proc/self/mem");
    else
      EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    // Gives the owner access again after the row without permissions. The error_code overload does
    // not throw, so a failure on the link's target is ignored; the temporary lives until the call
    // is over.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 *std::make_unique<std::error_code>());
  }
  // Drops the values the last row left in memory, so they do not reach the next test.
  Settings::Reload();
}

// A value longer than any setting is refused at reading, and its warning shows a short start of it.
TEST_F(SettingsTest, AnOverlongValueIsRefusedAndQuotedShort) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"lang": "ru", "music": ")" << std::string(5000, 'v') << R"("})";
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("lang"), "ru");
  EXPECT_FALSE(Settings::HasKey("music"));
  ASSERT_EQ(log.Warnings().size(), 1u);
  const std::string w = log.Warnings()[0];
  // Of the 5000 letters the warning quotes 40 and then dots, so the length of a value cannot flood
  // the log.
  EXPECT_NE(w.find(R"("music" is too long (5005 bytes: ")" + std::string(40, 'v') + R"(..."); ignored)"),
            std::string::npos)
      << w;
  EXPECT_LT(w.size(), 200u);
}

}  // namespace
}  // namespace vel
