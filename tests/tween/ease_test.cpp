/*
 * Checks EaseValue against a table of known points, then checks the ends of the four curves for
 * exact equality. The table allows a small tolerance for rounding.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// One point of a curve: the progress t put in and the eased value expected.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// For example, OutQuad at 0.25 is 1 - 0.75² = 0.4375, and InOutQuad at 0.75 is 1 - 2 · 0.25² =
// 0.875.
TEST_P(EaseTable, Value) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f);
}

// Textbook values: quadratic out 1-(1-t)^2, in-out quad 2t^2 / 1-2(1-t)^2, in-out sine (1-cos(pi t))/2.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0, 0}, EaseCase{Ease::Linear, 0.25f, 0.25f},
                      EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::Linear, 1, 1},
                      EaseCase{Ease::OutQuad, 0, 0}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 1, 1},
                      EaseCase{Ease::InOutQuad, 0, 0}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.5f, 0.5f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InOutQuad, 1, 1}, EaseCase{Ease::InOutSine, 0, 0},
                      EaseCase{Ease::InOutSine, 0.25f, 0.14644661f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InOutSine, 1, 1},
                      // Outside 0..1 the curves hold their ends.
                      EaseCase{Ease::OutQuad, -0.5f, 0}, EaseCase{Ease::InOutSine, 1.5f, 1}));

// No tolerance here: the tween tests compare final positions with EXPECT_EQ, so an end that is off
// by one rounding step would matter.
TEST(Ease, EndsAreExact) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine}) {
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
  }
}

}  // namespace
}  // namespace vel
