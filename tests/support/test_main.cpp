// The main of every test program. A programmer's mistake aborts here in every build type, so a test
// that trips an assert fails where it happened instead of going on with a neutral value; and every
// test starts on fresh shared state, whatever the test before it left.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
  // The developer's own settings and progress never reach a test, nor do tests that run at the same
  // time reach each other's: unless the run names a folder, each test program stores in one of its
  // own (and the games its scenarios start inherit it). No test program plays sound on the machine.
  std::filesystem::path prefs;
  if (!std::getenv("VELMIRA_PREFS_DIR")) {
    prefs = std::filesystem::temp_directory_path() / ("velmira-test-prefs-" + std::to_string(::getpid()));
    ::setenv("VELMIRA_PREFS_DIR", prefs.c_str(), 1);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  const int result = RUN_ALL_TESTS();
  if (!prefs.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(prefs, ec);
  }
  return result;
}
