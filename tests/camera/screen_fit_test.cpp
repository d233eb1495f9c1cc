// The numbers of the play layout: view sizes by shape, metrics, HUD places, level bounds and the
// follow steps.
#include "camera/screen_fit.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

constexpr float kTol = 1e-4f;

struct FitCase {
  const char* name;
  bool portrait;
  float aspect;
  float size, shift;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitForScreenTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitForScreenTest, ChoosesTheSizeAndShift) {
  const FitCase& c = GetParam();
  const ScreenFit f = FitForScreen(c.portrait, c.aspect);
  EXPECT_FLOAT_EQ(f.orthographicSize, c.size);
  EXPECT_FLOAT_EQ(f.cameraShiftYcoef, c.shift);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitForScreenTest,
                         ::testing::Values(FitCase{"PhoneUpright05", true, 0.5f, 21, 0.12f},
                                           FitCase{"PortraitAt055", true, 0.55f, 21, 0.12f},
                                           FitCase{"PortraitAt05625", true, 0.5625f, 19, 0.15f},
                                           FitCase{"Tablet133", false, 1.33f, 18.8f, 0.125f},
                                           FitCase{"Exactly14", false, 1.4f, 16, 0.13f},
                                           FitCase{"Just169", false, 1.69f, 16, 0.13f},
                                           FitCase{"Exactly17", false, 1.7f, 13, 0.1f},
                                           FitCase{"Wide178", false, 1.78f, 13, 0.1f},
                                           FitCase{"Wide222", false, 2400.0f / 1080, 13, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenMetricsTest, PhoneUprightAtHalfAspect) {
  const ScreenMetrics m = MetricsFor(FitForScreen(true, 0.5f).orthographicSize, 0.5f);
  EXPECT_NEAR(m.height, 42, kTol);
  EXPECT_NEAR(m.width, 21, kTol);
  EXPECT_NEAR(m.padding, 0.42f, kTol);
  EXPECT_NEAR(m.noFollowWidth, 6.3f, kTol);
  const HudPlaces p = PlaceHud(m, 0.5f, {3, 3}, {2, 2});
  EXPECT_NEAR(p.heart.x, 10.29f, kTol);
  EXPECT_NEAR(p.heart.y, 20.79f, kTol);
  EXPECT_NEAR(p.score.x, 10.5f - 21 * 0.25f, kTol);
  // The slot's left edge half a padding from the view's left edge, its top half a padding below the top.
  EXPECT_NEAR(p.inventory.x - 1.5f, -10.5f + 0.21f, kTol);
  EXPECT_NEAR(p.inventory.y + 1.5f, 21 - 0.21f, kTol);
  EXPECT_NEAR(p.skyStar.x, 10.5f - 1 - 0.42f, kTol);
  EXPECT_NEAR(p.skyStar.y, 21 - 1 - 0.42f * 1.25f, kTol);
}

TEST(ScreenMetricsTest, WideScreenPlacesBySixthsAndTwentieths) {
  const float a = 16.0f / 9;
  const ScreenMetrics m = MetricsFor(13, a);
  const float w = 26 * a;
  const HudPlaces p = PlaceHud(m, a, {3, 3}, {2, 2});
  EXPECT_NEAR(p.heart.x, w / 2 - w / 6, kTol);
  EXPECT_NEAR(p.score.x, w / 2 - w / 3, kTol);
  EXPECT_NEAR(p.inventory.x, w / 6 + 1.5f - w / 2, kTol);
  EXPECT_NEAR(p.skyStar.x, w / 2 - 1 - w / 20, kTol);
  EXPECT_NEAR(p.skyStar.y, 13 - 1, kTol);  // touches the top edge
}

TEST(TileMapBoundsTest, TakesHalfAPartitionOffTheBottomWidthAndHeight) {
  // 32-tile partitions at 1/16 unit per pixel: 2 units, the size of one 32 px tile.
  const Rect r = TileMapBounds(0.0625f, 32, 32, 92, 32, {3, 4});
  EXPECT_NEAR(r.x, 3, kTol);
  EXPECT_NEAR(r.y, 3, kTol);
  EXPECT_NEAR(r.width, 183, kTol);
  EXPECT_NEAR(r.height, 63, kTol);
  // The x-based half comes off the height too.
  const Rect tall = TileMapBounds(0.0625f, 32, 64, 10, 10, {0, 0});
  EXPECT_NEAR(tall.height, 40 - 1, kTol);
  EXPECT_NEAR(tall.y, -1, kTol);
}

// A 100 x 50 level from the origin and a 40 x 20 view with a 12 wide band.
const Rect kLevel{0, 0, 100, 50};
constexpr float kW = 40, kH = 20, kBand = 12;

struct StepCase {
  const char* name;
  float camPos, target, camera;  // camPosX (or Y), the player's coordinate, the camera's coordinate
  float expected;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FollowXTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FollowXTest, MovesOnlyWhenThePlayerLeavesTheBand) {
  const StepCase& c = GetParam();
  EXPECT_NEAR(FollowX(c.camPos, c.target, c.camera, kBand, kW, kLevel), c.expected, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FollowXTest,
    ::testing::Values(StepCase{"InsideTheBandStaysPut", 50, 53, 50, 50},
                      StepCase{"PastTheBandsRightEdgePushesIt", 50, 58, 50, 52},
                      StepCase{"PastTheBandsLeftEdgePushesIt", 50, 41, 50, 47},
                      // t + 6 - 20 < 0: following would show what lies left of the level.
                      StepCase{"NearTheLeftEndHalts", 30, 13, 30, 30},
                      StepCase{"FitsAgainAtTheEdge", 20, 14.5f, 20, 20},
                      StepCase{"ResumesPastTheBand", 20, 27, 20, 21},
                      // t - 6 + 20 > 100: the right end.
                      StepCase{"NearTheRightEndHalts", 80, 87, 80, 80},
                      StepCase{"LeftEdgeNeverBelowZero", 15, 16, 15, 20}),
    [](const auto& info) { return std::string(info.param.name); });

class FollowYTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FollowYTest, KeepsTheShiftWhileTheViewFits) {
  const StepCase& c = GetParam();
  EXPECT_NEAR(FollowY(c.camPos, c.target, kH, 0.1f, kLevel), c.expected, kTol);
}

INSTANTIATE_TEST_SUITE_P(Steps, FollowYTest,
                         ::testing::Values(StepCase{"FollowsAboveThePlayer", 0, 20, 0, 22},
                                           StepCase{"TooLowToFollow", 17, 9, 0, 17},
                                           StepCase{"FrozenNearTheTop", 39, 41, 0, 39},
                                           StepCase{"AtTheTopmostFit", 0, 40, 0, 42}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vel
