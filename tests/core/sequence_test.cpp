/*
 * Drives coroutine sequences on a Runner component through 1/60 s frames and checks when their
 * bodies run and when they end. Runner leaves its trace in log and ticks, which show how far a
 * body has got. StartSequence runs a body up to its first wait, and stepping the TestWorld carries
 * it on from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.h"

namespace vel {
namespace {

struct Runner : Component {
  std::vector<std::string> log;

  Sequence Inner() {
    log.push_back("inner-start");
    co_await NextFrame();
    log.push_back("inner-end");
  }
  Sequence Outer() {
    log.push_back("start");
    co_await WaitSeconds(0.5f);
    log.push_back("waited");
    co_await Inner();
    log.push_back("after-inner");
  }
  Sequence Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};

TEST(SequenceTest, RunsAtOnceThenResumesAfterItsWaits) {
  testing::TestWorld tw;
  auto* r = tw.world.CreateObject("r")->AddComponent<Runner>();
  r->StartSequence(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));
  tw.Frames(29);  // 0.483 s
  EXPECT_EQ(r->log.size(), 1u);
  tw.Frames(1);  // 0.5 s
  // The awaited Inner starts in the very frame that ends the wait.
  EXPECT_EQ(r->log, (std::vector<std::string>{"start", "waited", "inner-start"}));
  tw.Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"start", "waited", "inner-start", "inner-end", "after-inner"}));
  EXPECT_EQ(tw.world.RunningSequenceCount(), 0u);
}

TEST(SequenceTest, EndsWithItsObjectDeactivationOrStop) {
  testing::TestWorld tw;
  GameObject* go = tw.world.CreateObject("r");
  auto* r = go->AddComponent<Runner>();
  r->StartSequence(r->Forever());
  tw.Frames(3);
  EXPECT_EQ(r->ticks, 4);
  go->SetActive(false);
  tw.Frames(3);
  EXPECT_EQ(r->ticks, 4);
  go->SetActive(true);
  SequenceHandle h = r->StartSequence(r->Forever());
  tw.Frames(1);
  r->StopSequence(h);
  tw.Frames(2);
  // One tick at the second start and one in the next frame: 4 + 2 = 6. The first sequence did not
  // come back with the object, or the count would be higher.
  EXPECT_EQ(r->ticks, 6);
  r->StartSequence(r->Forever());
  Destroy(go);
  tw.Frames(2);
  EXPECT_EQ(tw.world.RunningSequenceCount(), 0u);
}

TEST(SequenceTest, InactiveObjectStartsNone) {
  testing::TestWorld tw;
  GameObject* go = tw.world.CreateObject("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  EXPECT_EQ(r->StartSequence(r->Forever()), 0);
  // The body was not entered at all; an accepted start would make this 1.
  EXPECT_EQ(r->ticks, 0);
}

}  // namespace
}  // namespace vel
