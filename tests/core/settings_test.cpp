#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"

namespace vel {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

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
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, DamagedFileIsReportedOnceReadAsEmptyAndRewrittenWhole) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << "{\"lang\": \"ru\", trunc";
  LogCapture log;
  EXPECT_EQ(Settings::GetString("lang", "?"), "?");
  EXPECT_FALSE(Settings::HasKey("lang"));
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("settings.json is damaged"), std::string::npos);
  Settings::SetString("lang", "en");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("lang"), "en");
  EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
}  // namespace vel
