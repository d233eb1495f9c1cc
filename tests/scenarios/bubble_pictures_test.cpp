// The speech bubble on screen: greetings at the hall's left and right ends, a long greeting, a key's
// greeting with a picture and the yes-button, and the owl hovering at head height, in landscape and
// portrait, in English and Russian. Each run leaves its picture in shots/ of the build folder; the dump
// tells where the bubble went.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

struct Shot {
  const char* scene;
  const char* size;
  const char* lang;
};

std::string Name(const Shot& s) {
  std::string size = s.size;
  size[size.find('x')] = '_';
  return std::string(s.scene) + "_" + size + "_" + s.lang;
}

void PrintTo(const Shot& s, std::ostream* os) { *os << Name(s); }

class BubbleOnScreen : public testing::TestWithParam<Shot> {};

TEST_P(BubbleOnScreen, StaysInsideTheView) {
  const Shot& s = GetParam();
  const std::filesystem::path shots = std::filesystem::path(SCENARIO_SHOTS);
  std::filesystem::create_directories(shots);
  const std::string png = (shots / (Name(s) + ".png")).string();
  // At the hall's ends the player walks there (the camera follows as far as the level lets it) and
  // stops at the wall, still touching the friend.
  const std::string scene = s.scene;
  // The long greeting begins once the camera has settled: the player walks into the squirrel.
  // The owl hovers at the player's head height: the player walks under her.
  const bool left = scene == "bubble_left", right = scene == "bubble_right",
             along = scene == "bubble_long" || scene == "bubble_owl";
  std::string replay = left ? "walk_left" : (right || along) ? "walk_right" : "";
  if (!replay.empty()) replay = "tests/scenarios/replays/" + replay + ".txt";
  RunArgs a{"tests/scenarios/scenes/" + scene + ".json", replay,
            Seconds(left || right ? 10.5
                    : along       ? 1.3
                                  : 0.6)};
  a.size = s.size;
  a.extra = std::string("--lang ") + s.lang + " --screenshot " + png;
  RunResult r = RunGame(a);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_TRUE(std::filesystem::exists(png));

  const Json b = r.dump["meeting"]["bubble"];
  ASSERT_TRUE(b["shown"]) << b;
  const Json cam = r.Object("Main Camera");
  const float camX = At(cam["position"], 0), camY = At(cam["position"], 1);
  const float w = r.dump["state"]["screen"]["ScreenWidth"], h = r.dump["state"]["screen"]["ScreenHeight"];
  const float x = At(b["position"], 0), y = At(b["position"], 1);
  const float bw = At(b["size"], 0), bh = At(b["size"], 1);
  const float bLeft = x - bw / 2, bRight = x + bw / 2, top = y + bh;
  constexpr float kEps = 1e-3f;
  EXPECT_GE(bLeft, camX - w / 2 - kEps);
  EXPECT_LE(bRight, camX + w / 2 + kEps);
  EXPECT_LE(top, camY + h / 2 + kEps);
  EXPECT_GE(y, camY - h / 2 - kEps);
  // The friend who speaks is never hidden behind the bubble: it covers at most a fifth of the picture
  // (its clear margins).
  const Json speaker = b["speakerBounds"];
  ASSERT_GT(At(speaker, 2), 0) << b;
  const float sx = At(speaker, 0), sy = At(speaker, 1), sw = At(speaker, 2), sh = At(speaker, 3);
  const float coverW = std::min(bRight, sx + sw) - std::max(bLeft, sx),
              coverH = std::min(top, sy + sh) - std::max(y, sy);
  EXPECT_LE(std::max(coverW, 0.0f) * std::max(coverH, 0.0f), 0.2f * sw * sh + kEps) << b;
  // At the ends of the hall the bubble is shifted until its edge meets the view's edge.
  if (left) {
    EXPECT_NEAR(bLeft, camX - w / 2, kEps);
  }
  if (right) {
    EXPECT_NEAR(bRight, camX + w / 2, kEps);
  }
  // The bubble is 1.1 times the text box: the first width, or the wider second one when the first
  // bubble would have reached above the view; neither wider than the view less a padding each side.
  const bool portrait = w < h;
  const float fits = w - 2 * r.dump["state"]["screen"]["padding"].get<float>();
  const float first = std::min((portrait ? h / 3.5f : h / 1.8f) * 1.1f, fits),
              second = std::min((portrait ? h / 2.2f : h / 1.2f) * 1.1f, fits);
  EXPECT_TRUE(std::abs(bw - first) < kEps || std::abs(bw - second) < kEps) << bw;
  if (scene == "bubble_key") {
    const Json pic = r.Object("BubbleText/Mitten");
    ASSERT_TRUE(pic.is_object()) << r.dump["objects"];
    EXPECT_GT(At(pic["position"], 0), bLeft);
    EXPECT_LT(At(pic["position"], 0), bRight);
    EXPECT_GT(At(pic["position"], 1), y);
    EXPECT_LT(At(pic["position"], 1), top);
    EXPECT_TRUE(b["button"]);
    EXPECT_GT(At(r.Object("BubbleText/YesNoBtns/btnPic")["position"], 1), top);
  }
}

std::vector<Shot> AllShots() {
  std::vector<Shot> out;
  for (const char* scene : {"bubble_left", "bubble_right", "bubble_long", "bubble_key", "bubble_owl"})
    for (const char* size : {"1280x720", "720x1280"})
      for (const char* lang : {"en", "ru"}) out.push_back({scene, size, lang});
  // Phones and tablets, upright and on their side, in the language with the longer words.
  for (const char* scene : {"bubble_left", "bubble_right", "bubble_long", "bubble_key"})
    for (const char* size : {"1080x2340", "2340x1080", "1200x1920", "2048x1536"})
      out.push_back({scene, size, "ru"});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BubbleOnScreen, testing::ValuesIn(AllShots()),
                         [](const testing::TestParamInfo<Shot>& i) { return Name(i.param); });

// A long greeting in portrait would reach above the view at the first width: it is laid out again wider.
TEST(BubbleOnScreen, ALongGreetingInPortraitTakesTheWiderBox) {
  RunArgs a{"tests/scenarios/scenes/bubble_long.json", "tests/scenarios/replays/walk_right.txt",
            Seconds(1.3)};
  a.size = "720x1280";
  a.extra = "--lang ru";
  RunResult r = RunGame(a);
  const float h = r.dump["state"]["screen"]["ScreenHeight"];
  EXPECT_NEAR(At(r.dump["meeting"]["bubble"]["size"], 0), h / 2.2f * 1.1f, 1e-3f) << r.dump["meeting"];
}

}  // namespace
}  // namespace vel::scenario
