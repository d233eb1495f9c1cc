// A child tapping fast never leaves the game: 6,000 of seeded random taps (mouse and fingers, many
// of them on Exit, the maker's logo and the other buttons) and short key presses (every menu key and
// pad button, none held two seconds) on the title and wherever they lead. The game must run to the
// end, never quit, never open an address, and the logo here has one to open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "logo_scene.h"
#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 128, kH = 72;
constexpr float kUnits = 26;  // world units across the window's height
constexpr int kEvents = 1200;

std::string Pixel(float x, float y) {
  const float k = kH / kUnits;
  const int px = std::clamp(static_cast<int>(std::lround(kW / 2.0f + x * k)), 0, kW - 1);
  const int py = std::clamp(static_cast<int>(std::lround(kH / 2.0f + y * k)), 0, kH - 1);
  return std::to_string(px) + " " + std::to_string(py);
}

struct Monkey {
  explicit Monkey(unsigned seed) : rng(seed) {}
  std::mt19937 rng;
  std::string out;
  double t = 0.3;
  std::map<std::string, double> keyFree, fingerFree;
  double mouseFree = 0;
  double last = 0;

  double Real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  void Line(double at, const std::string& what) {
    out += std::to_string(at) + " " + what + "\n";
    last = std::max(last, at);
  }
  // A point: half of them on a button of some menu screen, the rest anywhere.
  std::string Where() {
    const float H = kUnits, W = kUnits * kW / kH, p = 0.01f * H;
    const float targets[][2] = {{0, 1.88f},
                                {0, -2.31f},
                                {0, -6.61f},
                                {0, 5 * p - 0.5f * H + 1.6f},
                                {0, 10 * p - 0.5f * H},
                                {0, -4},
                                {7, 5 * p - 0.5f * H + 1.6f},
                                {-0.5f * W + 3 * p + 1.2f, 0.5f * H - 3 * p - 1.2f}};
    if (Int(0, 1) == 0) {
      const auto& at = targets[Int(0, 7)];
      return Pixel(at[0] + static_cast<float>(Real(-1.5, 1.5)), at[1] + static_cast<float>(Real(-1, 1)));
    }
    return std::to_string(Int(0, kW - 1)) + " " + std::to_string(Int(0, kH - 1));
  }
  void Step() {
    t += Real(0.03, 0.35);
    const int kind = Int(0, 9);
    const double hold = Real(0.02, 1.5);  // never the two seconds of a grown-up's hold
    if (kind < 4) {                       // a mouse tap, the next one only once this one is over
      const double at = std::max(t, mouseFree);
      const std::string where = Where();
      Line(at, "mouse down 0 " + where);
      if (Int(0, 2) == 0) Line(at + hold / 2, "mouse move " + Where());
      Line(at + hold, "mouse up 0 " + where);
      mouseFree = at + hold + 0.02;
    } else if (kind < 6) {  // a finger
      const std::string finger = std::to_string(Int(0, 2));
      const double at = std::max(t, fingerFree[finger]);
      const std::string where = Where();
      Line(at, "touch began " + finger + " " + where);
      Line(at + hold,
           std::string("touch ") + (Int(0, 5) == 0 ? "cancelled " : "ended ") + finger + " " + where);
      fingerFree[finger] = at + hold + 0.02;
    } else {  // a key, or a pad button as the pump makes it (B holds Return too)
      static const std::vector<std::vector<std::string>> keys = {
          {"Up"},     {"Down"},   {"Left"},           {"Right"},  {"W"},         {"A"},
          {"S"},      {"D"},      {"Return"},         {"Return"}, {"Space"},     {"Space"},
          {"Escape"}, {"Escape"}, {"Return", "PadB"}, {"F1"},     {"PadSelect"}, {"RightControl"}};
      const auto& press = keys[static_cast<size_t>(Int(0, static_cast<int>(keys.size()) - 1))];
      double at = t;
      for (const std::string& k : press) at = std::max(at, keyFree[k]);
      for (const std::string& k : press) Line(at, "key down " + k);
      for (const std::string& k : press) {
        Line(at + hold, "key up " + k);
        keyFree[k] = at + hold + 0.02;
      }
    }
  }
};

class MenuMonkey : public testing::TestWithParam<unsigned> {};

TEST_P(MenuMonkey, FastTapsAndKeysNeverQuitAndNeverOpenTheAddress) {
  Monkey m(GetParam());
  for (int i = 0; i < kEvents; ++i) m.Step();
  const fs::path replay = fs::temp_directory_path() /
                          ("vel-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
  std::ofstream(replay) << m.out;
  const double seconds = m.last + 1;
  RunArgs a{SceneWithLogoAddress(), replay.string(), Seconds(seconds)};
  a.assets = "";
  a.size = std::to_string(kW) + "x" + std::to_string(kH);
  a.extra = "--seed " + std::to_string(GetParam());
  RunResult r = RunGame(a);
  fs::remove(replay);
  ASSERT_EQ(r.exitCode, 0) << r.log.substr(0, 4000);
  EXPECT_NEAR(r.dump.value("frames", 0), seconds * 60, 2) << "the game stopped early";
  EXPECT_FALSE(r.LogHas("not opening")) << "an address was opened";
  EXPECT_FALSE(r.LogHas("Exit held, quitting"));
  EXPECT_FALSE(r.LogHas("asking a grown-up"));
  // The taps did reach the buttons: the run went through the menu's screens.
  EXPECT_TRUE(r.LogHas("Menu keys: BtnStart pressed"));
  EXPECT_TRUE(r.LogHas("Menu keys: holding Exit"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MenuMonkey, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace vel::scenario
