#include "platform/base/assert.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "platform/base/log.h"
#include "platform/core/scene_loader.h"
#include "test_world.h"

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

// The places where a mistake used to pass without a word: each aborts in the tests and in debug
// builds, and in a release build writes its line and gives the neutral result.
struct Misuse {
  const char* name;
  const char* message;
  std::function<void(World&)> act;
  std::function<void(World&)> checkNeutral;
};

const Misuse kMisuses[] = {
    {"building counter below zero", "SetBuilding(false) without a SetBuilding(true) before it",
     [](World& w) { w.SetBuilding(false); },
     [](World& w) {
       EXPECT_TRUE(w.IsLive());
       w.SetBuilding(true);
       EXPECT_FALSE(w.IsLive());
       w.SetBuilding(false);
       EXPECT_TRUE(w.IsLive());
     }},
    {"layer outside 0..31", "layer outside 0..31", [](World& w) { w.CreateObject("a")->SetLayer(32); },
     [](World& w) { EXPECT_EQ(w.Find("a")->Layer(), 31); }},
    {"path of no object", "ObjectPath of no object", [](World&) { ObjectPath(nullptr); },
     [](World&) { EXPECT_EQ(ObjectPath(nullptr), "(no object)"); }},
    {"null Ref dereferenced", "a null or destroyed Ref dereferenced",
     [](World&) {
       Ref<GameObject> none;
       none.operator->();  // gives the null pointer after the assert; the caller would crash on it
     },
     nullptr},
    {"Destroy(nullptr)", "Destroy of no object", [](World&) { Destroy(static_cast<GameObject*>(nullptr)); },
     nullptr},
    {"Destroy of no component", "Destroy of no component",
     [](World& w) { w.Destroy(static_cast<Component*>(nullptr)); }, nullptr},
};

void PrintTo(const Misuse& m, std::ostream* os) { *os << m.name; }

// The message as a regular expression that matches it literally.
std::string Literally(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

class AssertUseTest : public ::testing::TestWithParam<Misuse> {};

TEST_P(AssertUseTest, AbortsInTests) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Misuse& m = GetParam();
  EXPECT_DEATH(
      {
        testing::TestWorld tw;
        m.act(tw.world);
      },
      "assert failed at src/.*: " + Literally(m.message));
}

TEST_P(AssertUseTest, WritesOneLineAndGoesOnInRelease) {
  AssertModeScope mode(AssertMode::LogOnce);
  const Misuse& m = GetParam();
  testing::TestWorld tw;
  LogCapture log;
  m.act(tw.world);
  m.act(tw.world);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find(m.message), std::string::npos) << log.Warnings()[0];
  if (m.checkNeutral) m.checkNeutral(tw.world);
}

INSTANTIATE_TEST_SUITE_P(Places, AssertUseTest, ::testing::ValuesIn(kMisuses), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.name)) n += std::isalnum(c) ? c : '_';
  return n;
});

}  // namespace
}  // namespace vel
