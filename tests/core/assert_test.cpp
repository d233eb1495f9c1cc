#include "platform/base/assert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.h"

namespace vel {
namespace {

// Sets the mode for one test and puts back the one the test program runs in.
class AssertModeScope {
 public:
  explicit AssertModeScope(AssertMode mode) : saved_(Assert::Mode()) { Assert::SetMode(mode); }
  ~AssertModeScope() { Assert::SetMode(saved_); }

 private:
  AssertMode saved_;
};

int FailOnce() {
  VEL_ASSERT(1 + 1 == 3, "sums are off");
  return __LINE__ - 1;
}

TEST(AssertTest, ReleaseModeWritesFileAndLineOnceAndGoesOn) {
  AssertModeScope mode(AssertMode::LogOnce);
  LogCapture log;
  int line = 0;
  for (int i = 0; i < 3; ++i) line = FailOnce();
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0], "assert failed at tests/core/assert_test.cpp:" + std::to_string(line) +
                                   ": sums are off (1 + 1 == 3)");
}

TEST(AssertTest, AHoldingConditionWritesNothing) {
  AssertModeScope mode(AssertMode::LogOnce);
  LogCapture log;
  VEL_ASSERT(2 + 2 == 4, "sums are off");
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace vel
