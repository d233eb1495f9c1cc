// The game in a window (SDL's dummy video driver stands in for a display): it starts, draws, stops
// after --seconds and exits with 0, leaving the asked-for screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header (the IHDR chunk right after the signature).
std::pair<uint32_t, uint32_t> PngSize(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // The buffer covers the 8-byte signature, the chunk's 4-byte length and 4-byte type, then width
  // at offset 16 and height at 20.
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing or truncated file yields 0 x 0, which equals no expected size, so the comparison in
  // the test fails.
  if (f.gcount() != sizeof h) return {0, 0};
  auto be = [&](int at) {
    // PNG stores integers with the high byte first: 00 00 05 00 gives 5 * 256 = 1280. The casts
    // keep the shift by 24 out of signed int.
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

// The text goes to --size and into the directory name, so it must agree with the two numbers.
struct Window {
  const char* size;
  uint32_t width, height;
};

class WindowedRunTest : public ::testing::TestWithParam<Window> {};

TEST_P(WindowedRunTest, StopsAfterTheSecondsAndLeavesTheScreenshot) {
  const Window w = GetParam();
  // Process id and size together keep concurrent runs from sharing files.
  const fs::path dir =
      fs::temp_directory_path() / ("vel-windowed-" + std::to_string(::getpid()) + "-" + w.size);
  fs::create_directories(dir);
  const fs::path shot = dir / "shot.png", dump = dir / "dump.json";
  const std::string cmd = std::string("cd ") + VELMIRA_SOURCE_DIR +
                          " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + VELMIRA_BINARY +
                          " --windowed --seconds 0.5 --size " + w.size + " --screenshot " + shot.string() +
                          " --dump " + dump.string() + " > " + (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  // The exit code can be read from the wait status only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(PngSize(shot), std::make_pair(w.width, w.height));
  std::ifstream d(dump);
  // With exceptions turned off, a missing or malformed dump becomes a discarded value, which
  // is_object rejects.
  const auto j = nlohmann::json::parse(d, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_GE(j["time"].get<double>(), 0.5);
  EXPECT_GT(j["frames"].get<int>(), 0);
  // Reached only when no ASSERT has failed; otherwise the directory stays, with the program's
  // output in out.txt.
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowedRunTest,
                         ::testing::Values(Window{"1280x720", 1280, 720}, Window{"720x1280", 720, 1280}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so another shape needs
                           // more than this first-character choice.
                           return std::string(info.param.size[0] == '1' ? "Landscape" : "Portrait");
                         });

}  // namespace
