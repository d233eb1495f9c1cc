// The game reads every asset through one door, the resources: played from one packed archive of the
// assets (as a phone's package holds them), or on a machine whose fontconfig offers no font at all, it
// plays and draws exactly as from the assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vel-shipped-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The title, Start, Go and play up to the penguin's greeting: texts of the menu, the loading story
  // and a bubble are all on the screen at some moment; the last frame shows the bubble.
  RunResult Play(const std::string& name, const std::string& assets, const std::string& env = "") {
    RunArgs a;
    a.scene = "assets/Scenes/Game.json";
    a.replay = "tests/scenarios/replays/winter_playthrough.txt";
    a.length = Seconds(16.8);
    a.assets = assets;
    a.size = "640x360";
    a.extra = "--lang ru";
    a.env = env;
    a.screenshot = (dir_ / (name + ".png")).string();
    return RunGame(a);
  }
  std::string Picture(const std::string& name) { return ReadFile(dir_ / (name + ".png")); }

  fs::path dir_;
};

TEST_F(ShippedAssets, APackedArchivePlaysAsTheFolderDoes) {
  const fs::path zip = dir_ / "assets.zip";
  const std::string pack = "cd " + std::string(SCENARIO_ASSETS) + " && " + CMAKE_COMMAND + " -E tar cf " +
                           zip.string() + " --format=zip . > /dev/null 2>&1";
  ASSERT_EQ(std::system(pack.c_str()), 0);
  const RunResult folder = Play("folder", SCENARIO_ASSETS);
  const RunResult packed = Play("packed", zip.string());
  ASSERT_EQ(folder.exitCode, 0) << folder.log;
  ASSERT_EQ(packed.exitCode, 0) << packed.log;
  EXPECT_FALSE(packed.HasWarningBesides("Replay ")) << packed.log;
  EXPECT_EQ(packed.dump, folder.dump);
  EXPECT_FALSE(Picture("folder").empty());
  EXPECT_TRUE(Picture("packed") == Picture("folder")) << "the last frames differ";
}

TEST_F(ShippedAssets, TextLooksTheSameWithoutAnySystemFont) {
  const fs::path empty = dir_ / "no-fonts.conf";
  std::ofstream(empty) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                          "<fontconfig></fontconfig>\n";
  const RunResult with = Play("with", SCENARIO_ASSETS);
  const RunResult without = Play("without", SCENARIO_ASSETS, "FONTCONFIG_FILE=" + empty.string());
  ASSERT_EQ(with.exitCode, 0) << with.log;
  ASSERT_EQ(without.exitCode, 0) << without.log;
  EXPECT_FALSE(without.HasWarningBesides("Replay ")) << without.log;
  EXPECT_EQ(without.dump, with.dump);
  EXPECT_TRUE(Picture("without") == Picture("with")) << "the text is drawn differently";
}

TEST_F(ShippedAssets, ADamagedShippedFontIsOneWarningAndTheGameGoesOn) {
  const fs::path copy = dir_ / "assets";
  fs::copy(SCENARIO_ASSETS, copy, fs::copy_options::recursive);
  std::ofstream(copy / "Fonts/NotoSans-Regular.ttf", std::ios::binary | std::ios::trunc) << "not a font";
  const RunResult r = Play("damaged", copy.string());
  ASSERT_EQ(r.exitCode, 0) << r.log;
  int warnings = 0;
  std::istringstream lines(r.log);
  for (std::string line; std::getline(lines, line);)
    warnings += line.find("[warning]") != std::string::npos &&
                line.find("Fonts/NotoSans-Regular.ttf") != std::string::npos;
  EXPECT_EQ(warnings, 1) << r.log;
  EXPECT_FALSE(r.dump.value("player", Json()).is_null()) << "the game played on";
}

}  // namespace
}  // namespace vel::scenario
