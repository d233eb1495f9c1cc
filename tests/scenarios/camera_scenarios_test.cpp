// The follow camera in the real game scene, headless: the layout at every screen shape, the view kept
// inside the level at its start, middle and end, a window turned upright, and the screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scenario_run.h"

namespace vel::scenario {
namespace {

namespace fs = std::filesystem;
constexpr float kTol = 1e-3f;

// The game scene straight into play (no title menu), with the player (and the camera, which starts
// over it) at another x on the floor and a start marker of its own there (found before the level's).
std::string GameSceneAt(float x) {
  std::ifstream in(std::string(VELMIRA_SOURCE_DIR) + "/assets/Scenes/Game.json");
  Json scene = Json::parse(in, nullptr, false);
  for (Json& o : scene["objects"]) {
    if (o["name"] == "Player" || o["name"] == "Main Camera") o["position"][0] = x;
    if (o.contains("components"))
      for (Json& c : o["components"])
        if (c.value("type", "") == "FollowCamera") c["useMainMenu"] = false;
  }
  scene["objects"].insert(scene["objects"].begin(), Json{{"name", "PosForStart"}, {"position", {x, 22, 0}}});
  const fs::path path = fs::temp_directory_path() / ("vel-game-at-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(static_cast<int>(x)) + ".json");
  std::ofstream(path) << scene.dump(1);
  return path.string();
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  unsigned char h[24] = {};
  f.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
  return {be(16), be(20)};
}

fs::path ShotFolder() {
  fs::path dir = fs::path(VELMIRA_BINARY).parent_path() / "camera-shots";
  fs::create_directories(dir);
  return dir;
}

// The layout follows the screen's aspect, not its pixels: each shape runs at a tenth of its size
// (drawing costs per pixel); scripts/camera-shots.sh takes the full-size pictures.
struct Shape {
  const char* name;
  int width, height;
  float size, shift;  // the orthographic size and camera shift the layout picks
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct Place {
  const char* name;
  float x;             // where the player and camera start
  const char* replay;  // "" to stand still
  double seconds;
};

const Place kPlaces[] = {
    {"start", 33, "", 0.5}, {"middle", 300, "walk_right", 3}, {"end", 560, "walk_right_long", 6.5}};

// The game scene's background box ("Main Camera/GameMenu/BackGrd"), as the scene gives it.
struct Box {
  float centerY, width, height;
};
const Box kBackgroundBox = [] {
  std::ifstream in(std::string(VELMIRA_SOURCE_DIR) + "/assets/Scenes/Game.json");
  const Json scene = Json::parse(in, nullptr, false);
  Box box{};
  std::function<void(const Json&)> walk = [&](const Json& o) {
    if (o.value("name", "") == "BackGrd")
      for (const Json& c : o.value("components", Json::array()))
        if (c.value("type", "") == "BoxCollider")
          box = {At(c["center"], 1), At(c["size"], 0), At(c["size"], 1)};
    for (const Json& child : o.value("children", Json::array())) walk(child);
  };
  for (const Json& o : scene.value("objects", Json::array())) walk(o);
  return box;
}();

class GameSceneShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(GameSceneShapes, KeepsTheViewInsideTheLevelAtItsStartMiddleAndEnd) {
  const Shape& s = GetParam();
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    RunArgs args{GameSceneAt(place.x),
                 *place.replay ? std::string("tests/scenarios/replays/") + place.replay + ".txt" : "",
                 Seconds(place.seconds)};
    args.assets = "";
    args.size = std::to_string(s.width) + "x" + std::to_string(s.height);
    args.screenshot = (ShotFolder() / (std::string(s.name) + "-" + place.name + ".png")).string();
    RunResult r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("[warning]"), std::string::npos) << r.log;
    const Json cam = r.dump["camera"];
    ASSERT_TRUE(cam.is_object()) << r.log;
    EXPECT_NEAR(cam["orthographicSize"].get<float>(), s.size, kTol);
    EXPECT_NEAR(cam["cameraShiftYcoef"].get<float>(), s.shift, kTol);
    const float h = 2 * s.size, w = h * s.width / s.height;
    EXPECT_NEAR(r.dump["state"]["screen"]["ScreenWidth"].get<float>(), w, 1e-2f);
    if (*place.replay) {
      EXPECT_GT(At(r.Subject("player")["position"], 0), place.x + 3);  // it walked from there
    }
    const Json rect = cam["rectTileMap"];
    const float cx = At(r.Object("Main Camera")["position"], 0),
                cy = At(r.Object("Main Camera")["position"], 1);
    EXPECT_GE(cx - w / 2, At(rect, 0) - kTol);
    EXPECT_LE(cx + w / 2, At(rect, 0) + At(rect, 2) + kTol);
    EXPECT_GE(cy - h / 2, At(rect, 1) - kTol);
    EXPECT_LE(cy + h / 2, At(rect, 1) + At(rect, 3) + kTol);
    EXPECT_EQ(At(r.Object("Main Camera")["position"], 2), -50);
    // The background (its box is one period of pictures, scaled by bgdWidth / its width) covers the
    // view from its bottom to its top, the sky included, and at least its width.
    const float k = cam["bgdWidth"].get<float>() / kBackgroundBox.width;
    const float bgY = At(r.Object("Main Camera/GameMenu/BackGrd")["position"], 1);
    const float bgBottom = bgY + (kBackgroundBox.centerY - kBackgroundBox.height / 2) * k;
    EXPECT_LE(bgBottom, cy - h / 2 + kTol);
    EXPECT_GE(bgBottom + kBackgroundBox.height * k, cy + h / 2 - kTol);
    EXPECT_GE(cam["bgdWidth"].get<float>(), w - kTol);
    EXPECT_EQ(PngSize(args.screenshot), std::make_pair(s.width, s.height));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneShapes,
                         ::testing::Values(Shape{"1280x720", 128, 72, 13, 0.1f},
                                           Shape{"720x1280", 72, 128, 19, 0.15f},
                                           Shape{"1920x1080", 192, 108, 13, 0.1f},
                                           Shape{"2400x1080", 240, 108, 13, 0.1f},
                                           Shape{"1024x768", 128, 96, 18.8f, 0.125f}),
                         [](const auto& info) { return "Screen" + std::string(info.param.name); });

TEST(GameSceneCamera, StaysWhereTheSceneSetsItUntilTheLevelArrives) {
  RunArgs args{GameSceneAt(33), "", Frames(10)};
  args.assets = "";
  args.size = "64x36";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["camera"]["rectTileMap"], Json({0, 0, 0, 0}));
  EXPECT_EQ(r.Object("Main Camera")["position"], Json({33, 20, -50}));
  EXPECT_TRUE(r.LogHas("path = StreamingAssets/AndroidAssetBundles/tilemaps/tile_map"));
}

TEST(GameSceneCamera, HaltsAtTheLevelsLeftEnd) {
  RunArgs args{GameSceneAt(33), "tests/scenarios/replays/walk_left_long.txt", Seconds(12)};
  args.assets = "";
  args.size = "64x36";
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const float w = r.dump["state"]["screen"]["ScreenWidth"].get<float>();
  EXPECT_LT(At(r.Subject("player")["position"], 0), 4.0f);  // at the wall
  EXPECT_NEAR(At(r.Object("Main Camera")["position"], 0), w / 2,
              0.1f);  // the view's left edge on the level's
}

TEST(GameSceneCamera, AWindowTurnedUprightIsLaidOutForPortraitOnce) {
  RunArgs args{GameSceneAt(33), "tests/scenarios/replays/resize_portrait.txt", Seconds(2)};
  args.assets = "";
  args.size = "128x72";
  args.screenshot = (ShotFolder() / "resized-portrait.png").string();
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.dump["state"]["screen"]["pixels"], Json({72, 128}));
  EXPECT_EQ(r.dump["camera"]["layouts"], 2);
  EXPECT_EQ(r.dump["camera"]["layoutPending"], false);
  EXPECT_NEAR(r.dump["camera"]["orthographicSize"].get<float>(), 19, kTol);
  EXPECT_EQ(PngSize(args.screenshot), std::make_pair(72, 128));  // the picture took the new size
}

}  // namespace
}  // namespace vel::scenario
