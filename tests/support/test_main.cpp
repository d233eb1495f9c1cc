// The main of every test program. A programmer's mistake aborts here in every build type, so a test
// that trips an assert fails where it happened instead of going on with a neutral value.
#include <gtest/gtest.h>

#include "platform/base/assert.h"

int main(int argc, char** argv) {
  vel::Assert::SetMode(vel::AssertMode::Abort);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
