// Where the bubble goes so that the friend who speaks stays in sight: the view is 40 x 20 about the
// origin, the bubble 10 x 4 with its bottom centre given, the gap 0.1.
#include "friends/bubble_clearance.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

struct Case {
  const char* name;
  Vector2 at;
  Rect speaker;
  Vector2 expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ClearOfSpeakerTest : public testing::TestWithParam<Case> {};

TEST_P(ClearOfSpeakerTest, MovesJustEnoughToShowTheFriend) {
  const Case& c = GetParam();
  const Rect view{-20, -10, 40, 20};
  const Vector2 got = ClearOfSpeaker(c.at, {10, 4}, c.speaker, view, 0.1f);
  EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearOfSpeakerTest,
    testing::Values(Case{"FriendBesideStays", {0, 0}, {6, 0, 2, 2}, {0, 0}},
                    Case{"FriendBelowStays", {0, 0}, {-1, -3, 2, 2}, {0, 0}},
                    // A fifth of the picture or less is its clear margin: the bubble stays.
                    Case{"ItsMarginCoveredStays", {0, 0}, {-1, -1.6f, 2, 2}, {0, 0}},
                    // The owl at head height: up just above her.
                    Case{"FriendUnderTheBubbleLiftsIt", {0, 0}, {-1, 1, 2, 2}, {0, 3.1f}},
                    // No room above (the view's top is at 10): to the side away from the bubble's middle.
                    Case{"NoRoomAboveGoesLeft", {1, 4}, {0, 4, 2, 2}, {-5.1f, 4}},
                    Case{"NoRoomAboveGoesRight", {-0.5f, 4}, {-2, 4, 2, 2}, {5.1f, 4}},
                    // The way it leans has no room: the other side.
                    Case{"NoRoomOnTheLeftGoesRight", {-13, 4}, {-14, 4, 2, 2}, {-6.9f, 4}},
                    // Room nowhere: it stays where it was.
                    Case{"NoRoomAnywhereStays", {0, 4}, {-14, 4, 28, 2}, {0, 4}},
                    Case{"NoPictureStays", {0, 0}, {0, 0, 0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vel
