// The main of every test program. A programmer's mistake aborts here in every build type, so a test
// that trips an assert fails where it happened instead of going on with a neutral value; and every
// test starts on fresh shared state, whatever the test before it left.
#include <gtest/gtest.h>

#include "platform/base/assert.h"
#include "support/shared_state.h"

namespace {

class FreshSharedState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { vel::testing::ResetSharedState(); }
};

}  // namespace

int main(int argc, char** argv) {
  vel::Assert::SetMode(vel::AssertMode::Abort);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshSharedState);
  return RUN_ALL_TESTS();
}
