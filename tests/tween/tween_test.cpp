/*
 * Runs tweens through whole world frames and checks their values, callbacks and end. Four suites,
 * ReachEnd, Loops, Kill and OneAxis, run one test body over a table of cases, and the first three
 * lend their class to plain tests as well. With frames of 1/60 s, a duration of 0.5 s is 30
 * frames, and most expected values follow from such counts. End values are mostly compared
 * exactly, values on the way with a tolerance. Callbacks write to locals of the test by reference,
 * so those locals must outlive the frames that run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "tween_fixture.h"

namespace vel::testing {
namespace {

// ---------------------------------------------------------------- timing

struct ReachCase {
  float duration;
  float delta;
  int frames;  // duration / delta
};

// Serves the table test and the plain tests below. The plain ones have no parameter, so they must
// not call GetParam.
class ReachEnd : public TweenFixture, public ::testing::WithParamInterface<ReachCase> {};

// Started between frames, a tween shows its end value in exactly duration / delta frames, and not one before.
TEST_P(ReachEnd, ExactlyAtItsDuration) {
  const ReachCase c = GetParam();
  Transform* t = Make("mover", {1, 2, 3});
  const Vector3 to{-4, 5.5f, 7};
  int completed = 0;
  Tweens::MoveLocal(t, to, c.duration).SetEase(Ease::InOutSine).OnComplete([&] { ++completed; });
  // Stops one frame short of the end. The slow finish of InOutSine makes this the hard case: with
  // 1200 frames the last gap is about (π / 1200)² / 4 = 1.7e-6 of the way, or 8.6e-6 on the 5
  // units of x, which a float near 4 can still tell apart.
  for (int i = 0; i < c.frames - 1; ++i) world.Step(c.delta);
  EXPECT_NE(t->LocalPosition(), to);
  EXPECT_TRUE(Tweens::IsTweening(t));
  EXPECT_EQ(completed, 0);
  world.Step(c.delta);
  EXPECT_EQ(t->LocalPosition(), to);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsTweening(t));
  // Further frames show that completion does not fire again and that the finished tween has left
  // the manager.
  for (int i = 0; i < 10; ++i) world.Step(c.delta);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Running(), 0u);
}

// The 20 s case adds up 1200 frame times, where rounding could shift the end by a frame if it were
// let through. The last case uses another frame length: 0.2 s at 1/50 s is 10 frames.
INSTANTIATE_TEST_SUITE_P(Durations, ReachEnd,
                         ::testing::Values(ReachCase{1.0f, kFrame, 60}, ReachCase{0.2f, kFrame, 12},
                                           ReachCase{2.0f, kFrame, 120}, ReachCase{20.0f, kFrame, 1200},
                                           ReachCase{0.2f, 1.0f / 50.0f, 10}));

TEST_F(ReachEnd, DefaultEaseIsOutQuad) {
  Transform* t = Make("mover");
  // No SetEase here. Half-way, OutQuad gives 1 - 0.5² = 0.75, so x is 6 of 8.
  Tweens::MoveLocalX(t, 8, 1.0f);
  Frames(30);
  EXPECT_NEAR(t->LocalPosition().x, 8 * 0.75f, 1e-4f);
}

// A tween started inside a frame moment counts from that frame's game time: it keeps its start
// value in that frame and ends after exactly its duration, in step with a timed wait.
TEST_F(ReachEnd, StartedInsideAFrameCountsFromThatFrame) {
  Transform* t = Make("mover");
  int frame = 0;
  int completedAt = -1;
  float afterFirstFrame = -1;
  // The hook counts frames and starts the tween inside the third. That frame must leave y at 0;
  // the fourth brings the first step, 6 / 30 = 0.2, and the end falls in frame 3 + 30 = 33.
  int hook = world.AddHook(FramePhase::Input, [&] {
    if (++frame == 3)
      Tweens::MoveLocalY(t, 6, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completedAt = frame; });
  });
  Frames(3);
  afterFirstFrame = t->LocalPosition().y;
  Frames(1);
  EXPECT_EQ(afterFirstFrame, 0.0f);
  EXPECT_NEAR(t->LocalPosition().y, 6.0f / 30, 1e-5f);
  Frames(40);
  // The world belongs to the fixture and outlives the locals that the hook captures, so the hook
  // has to go before the test returns.
  world.RemoveHook(hook);
  EXPECT_EQ(completedAt, 3 + 30);
  EXPECT_EQ(t->LocalPosition().y, 6.0f);
}

// A physics step runs before the frame's tweens, so a tween started there moves in that frame: one
// started again in every step (as the sky star's return is) still gets on its way.
TEST_F(ReachEnd, StartedInAPhysicsStepMovesInThatFrame) {
  Transform* t = Make("mover");
  // Sets the flag by hand to stand for a running physics step. It must be cleared before the
  // frame, so that just the start of the tween sees it.
  Time::SetInPhysicsStep(true);
  Tweens::MoveLocalY(t, 6, 0.5f).SetEase(Ease::Linear);
  Time::SetInPhysicsStep(false);
  Frames(1);
  EXPECT_NEAR(t->LocalPosition().y, 6.0f / 30, 1e-5f);
}

TEST_F(ReachEnd, DelayWaitsAndReadsTheStartWhenItEnds) {
  Transform* t = Make("mover");
  // A delay of 0.25 s is 15 frames and the move is 30 more, so the tween ends in frame 45.
  Tweens::MoveLocalX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  Frames(10);
  t->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
  Frames(5);
  // The delay is just over after 10 + 5 frames, and x is still the 4 set from outside. The move
  // then runs from 4 to 10, not from 0, which puts its middle at 7.
  EXPECT_NEAR(t->LocalPosition().x, 4.0f, 1e-5f);
  Frames(15);  // half-way
  EXPECT_NEAR(t->LocalPosition().x, 7.0f, 1e-4f);
  Frames(14);
  EXPECT_TRUE(Tweens::IsTweening(t));
  Frames(1);
  EXPECT_EQ(t->LocalPosition().x, 10.0f);
  EXPECT_FALSE(Tweens::IsTweening(t));
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  // The two types differ in every second cycle: Yoyo runs it backwards, Restart starts again from
  // the beginning.
  LoopType type;
  int frame;  // after this many frames of a 0 -> 1 linear move of 0.5 s (30 frames), 4 cycles
  float x;
};

class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, Position) {
  const LoopCase c = GetParam();
  Transform* t = Make("mover");
  Tweens::MoveLocalX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(4, c.type);
  Frames(c.frame);
  EXPECT_NEAR(t->LocalPosition().x, c.x, 1e-5f);
}

// Frame 36 is 6 frames into the second cycle: Yoyo has come back to 1 - 6 / 30 = 0.8, Restart is
// at 0.2 again. A frame that ends a cycle shows that cycle's end value, so Restart gives 1 at
// frame 30, not 0. Frame 150 is past the 120 frames of four cycles, and the value must hold.
INSTANTIATE_TEST_SUITE_P(
    Cycles, Loops,
    ::testing::Values(LoopCase{LoopType::Yoyo, 15, 0.5f}, LoopCase{LoopType::Yoyo, 30, 1.0f},
                      LoopCase{LoopType::Yoyo, 36, 0.8f}, LoopCase{LoopType::Yoyo, 60, 0.0f},
                      LoopCase{LoopType::Yoyo, 90, 1.0f}, LoopCase{LoopType::Yoyo, 120, 0.0f},
                      LoopCase{LoopType::Yoyo, 150, 0.0f}, LoopCase{LoopType::Restart, 30, 1.0f},
                      LoopCase{LoopType::Restart, 36, 0.2f}, LoopCase{LoopType::Restart, 120, 1.0f},
                      LoopCase{LoopType::Restart, 150, 1.0f}));

TEST_F(Loops, YoyoComesBackAndCountsEveryCycle) {
  Transform* t = Make("mover", {0, 3, 0});
  // Stays -1 if completion is never called, so that case cannot pass for a count of loops.
  int loops = 0, completed = 0, loopsAtCompletion = -1;
  std::vector<float> legEnds;
  Tweens::MoveLocalY(t, 5, 1.0f)
      .SetEase(Ease::InOutQuad)
      .SetLoops(4, LoopType::Yoyo)
      .OnLoop([&] {
        ++loops;
        // The position has already been written when the loop callback runs, so it reads the exact
        // end of the leg.
        legEnds.push_back(t->LocalPosition().y);
      })
      .OnComplete([&] {
        ++completed;
        loopsAtCompletion = loops;
      });
  // Four cycles take 240 frames; the other 60 would show a fifth loop or a second completion.
  Frames(300);
  EXPECT_EQ(loops, 4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(loopsAtCompletion, 4);  // the last cycle's loop call comes before completion
  EXPECT_EQ(legEnds, (std::vector<float>{5, 3, 5, 3}));
  EXPECT_EQ(t->LocalPosition().y, 3.0f);
}

TEST_F(Loops, EndlessYoyoRunsUntilKilled) {
  Transform* t = Make("mover");
  int loops = 0, completed = 0;
  Tweens::MoveLocalX(t, 2, 0.25f).SetLoops(-1, LoopType::Yoyo).OnLoop([&] { ++loops; }).OnComplete([&] {
    ++completed;
  });
  // Ten cycles of 15 frames and 5 frames of the eleventh.
  Frames(15 * 10 + 5);
  EXPECT_EQ(loops, 10);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // An endless tween has no last cycle to jump to, so completing it goes to the end of the current
  // leg. This calls completion but does not count as another loop.
  Tweens::Kill(t, true);  // in the 11th cycle, which runs forwards
  EXPECT_EQ(t->LocalPosition().x, 2.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(loops, 10);
}

TEST_F(Loops, CallbackMayReplaceItselfThroughTheHandle) {
  Transform* t = Make("walker");
  int first = 0, second = 0;
  Tween tween = Tweens::MoveLocalX(t, 1, 0.25f).SetLoops(4, LoopType::Yoyo);
  // The callback replaces the very function that is running, which must stay alive until it
  // returns. It reaches the handle by reference, so the handle must outlive the tween's callbacks.
  tween.OnLoop([&] {
    ++first;
    tween.OnLoop([&] { ++second; });
  });
  // Four cycles of 15 frames: the first callback takes one, and the new one takes over from the
  // next cycle, not within the same one, for the other three.
  Frames(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

// ---------------------------------------------------------------- killing

struct KillCase {
  const char* name;
  // True ends the one tween through its handle, false ends all tweens of the target.
  bool byHandle;
  bool complete;
  int loops;
  float expectedX;  // after a 0 -> 10 linear move of 1 s killed at frame 15
  int completions;
};

class Kill : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kill, StopsWithOrWithoutCompleting) {
  const KillCase c = GetParam();
  Transform* t = Make("mover");
  Transform* other = Make("other");
  int completed = 0, otherCompleted = 0;
  Tween tween =
      Tweens::MoveLocalX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] {
        ++completed;
      });
  // Tells the two ways apart: it must go on after a kill by handle and end with a kill by target.
  Tweens::MoveLocalY(t, 4, 1.0f);  // a second tween of the same target
  Tweens::MoveLocalX(other, 10, 1.0f).OnComplete([&] { ++otherCompleted; });
  // A quarter of the 60 frames, so x is 2.5 when the tween is killed.
  Frames(15);
  if (c.byHandle)
    tween.Kill(c.complete);
  else
    Tweens::Kill(t, c.complete);

  EXPECT_NEAR(t->LocalPosition().x, c.expectedX, 1e-5f);
  EXPECT_EQ(completed, c.completions);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::IsTweening(t), c.byHandle);  // the handle ends only its own tween
  // Remembered because a kill by target without completing must freeze y just where it is.
  float y = t->LocalPosition().y;
  // Twice the length of the moves, so a tween that survived has reached its end by now.
  Frames(120);
  EXPECT_NEAR(t->LocalPosition().x, c.expectedX, 1e-5f);  // nothing moves it any more
  EXPECT_EQ(completed, c.completions);
  EXPECT_EQ(otherCompleted, 1);
  if (c.byHandle)
    EXPECT_EQ(t->LocalPosition().y, 4.0f);
  else
    EXPECT_EQ(t->LocalPosition().y, c.complete ? 4.0f : y);
  tween.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completed, c.completions);
}

// Completing a counted tween jumps to the end of its last cycle, not of the running one: two Yoyo
// cycles end back at 0, three end at 10. The names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, Kill,
                         ::testing::Values(KillCase{"TargetKeep", false, false, 1, 2.5f, 0},
                                           KillCase{"TargetComplete", false, true, 1, 10.0f, 1},
                                           KillCase{"TargetCompleteEvenYoyo", false, true, 2, 0.0f, 1},
                                           KillCase{"TargetCompleteOddYoyo", false, true, 3, 10.0f, 1},
                                           KillCase{"HandleKeep", true, false, 1, 2.5f, 0},
                                           KillCase{"HandleComplete", true, true, 1, 10.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback kills its own target again, with completion, while the first kill is still at work.
// The tween must already count as ended by then, or completion would call itself without end.
TEST_F(Kill, CompletionCallbackKillingItsTargetCompletesOnce) {
  Transform* t = Make("mover");
  int completed = 0;
  Tweens::MoveLocalX(t, 1, 1.0f).OnComplete([&] {
    ++completed;
    Tweens::Kill(t, true);
  });
  Tweens::Kill(t, true);
  Frames(70);
  EXPECT_EQ(completed, 1);
}

// No frame has run, so the tween has not stepped yet. Killing it with completion must still write
// z and leave x and y at 1.
TEST_F(Kill, BeforeTheFirstStepCompletesFromTheCurrentValue) {
  Transform* t = Make("mover", {1, 1, 1});
  int completed = 0;
  Tweens::MoveLocalZ(t, 9, 1.0f).OnComplete([&] { ++completed; });
  Tweens::Kill(t, true);
  EXPECT_EQ(t->LocalPosition(), Vector3(1, 1, 9));
  EXPECT_EQ(completed, 1);
}

// ---------------------------------------------------------------- destroyed targets

// A component that keeps a colour, like a renderer does.
class Tint : public Component {
 public:
  Color color = Color::White();
  // Points to a counter in the test, which can still be read after the component is gone.
  int* writesAfterDestruction = nullptr;
  void Set(Color c) {
    if (IsDestroyed() && writesAfterDestruction) ++*writesAfterDestruction;
    color = c;
  }
};

TEST_F(TweenFixture, DestroyedTargetsEndSilently) {
  Transform* moved = Make("moved");
  GameObject* tinted = world.CreateObject("tinted");
  Tint* tint = tinted->AddComponent<Tint>();
  int lateWrites = 0;
  tint->writesAfterDestruction = &lateWrites;
  int calls = 0, otherCompleted = 0;
  auto count = [&] { ++calls; };
  // Three cycles of 60 frames, so after 20 frames this tween is well short of its end.
  Tweens::MoveLocal(moved, {5, 5, 5}, 1.0f).SetLoops(3).OnUpdate(count).OnLoop(count).OnComplete(count);
  Tweens::Fade(
      tint, [tint] { return tint->color; }, [tint](Color c) { tint->Set(c); }, 0.0f, 1.0f)
      .OnUpdate(count)
      .OnComplete(count);
  Tweens::MoveLocalX(Make("other"), 1, 0.5f).OnComplete([&] { ++otherCompleted; });
  Frames(20);
  EXPECT_TRUE(Tweens::IsTweening(moved));
  EXPECT_TRUE(Tweens::IsTweening(tint));

  world.Destroy(moved->gameObject());  // at the end of this frame
  world.Destroy(tinted);
  Frames(1);
  EXPECT_FALSE(Tweens::IsTweening(tint));
  // Reset after the frame in which the objects go: they live until its end, so updates during it
  // are allowed. From here on, none are.
  calls = 0;
  Tweens::Kill(tint, true);  // completing a dead target's tweens calls nothing either
  // Longer than the 180 frames the three cycles would have taken, so a late completion would be
  // noticed.
  Frames(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(lateWrites, 0);
  EXPECT_EQ(otherCompleted, 1);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenFixture, TargetDestroyedFromItsOwnLoopCallbackStopsThere) {
  Transform* t = Make("walker");
  int loops = 0, updatesAfter = 0, completed = 0;
  bool gone = false;
  // The first cycle ends at frame 30, and the callback destroys the object on the spot, in the
  // middle of the tween's own step. Nothing of the tween may run afterwards: no update, no
  // completion, none of the nine cycles left.
  Tweens::MoveLocalX(t, -3, 0.5f)
      .SetLoops(10, LoopType::Yoyo)
      .OnLoop([&] {
        ++loops;
        world.DestroyImmediate(t->gameObject());
        gone = true;
      })
      .OnUpdate([&] { updatesAfter += gone; })
      .OnComplete([&] { ++completed; });
  Frames(100);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(updatesAfter, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Running(), 0u);
}

// ---------------------------------------------------------------- callbacks start tweens

// A tween started from another's completion waits for the next tween phase, then runs its full length.
TEST_F(TweenFixture, TweenStartedFromACallback) {
  Transform* t = Make("mover");
  int secondDone = 0;
  float atFirstEnd = -1;
  Tweens::MoveLocalX(t, 1, 0.5f).OnComplete([&] {
    Tweens::MoveLocalX(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; });
  });
  // The first tween ends in frame 30 and its completion starts the second. As x is still exactly
  // 1, the second has not stepped in that frame.
  Frames(30);
  atFirstEnd = t->LocalPosition().x;
  EXPECT_EQ(atFirstEnd, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // Half of the second move, which starts from the 1 that the first one left: 1 + 2 · 0.5 = 2.
  Frames(15);
  EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-5f);
  Frames(14);
  EXPECT_EQ(secondDone, 0);
  Frames(1);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(t->LocalPosition().x, 3.0f);
}

// ---------------------------------------------------------------- single axes

struct AxisCase {
  const char* name;
  // One signature for all six functions: the transform, the target value and the duration.
  Tween (*start)(Transform*, float, float);
  bool local;
  int axis;
};

class OneAxis : public TweenFixture, public ::testing::WithParamInterface<AxisCase> {};

// Each step writes only its own axis, so a move of another axis made meanwhile survives.
TEST_P(OneAxis, LeavesTheOtherAxesAlone) {
  const AxisCase c = GetParam();
  // The offset makes local and world positions differ, so a write in the wrong space would show.
  // The parent has no rotation or scale, so a push along a local axis is the same push in world
  // space.
  Transform* parent = Make("parent", {10, 20, 30});
  Transform* t = Make("child", {1, 2, 3}, parent);
  auto space = [&] { return c.local ? t->LocalPosition() : t->Position(); };
  const Vector3 before = space();
  // The three axes get one role each: for axis 0, the tween moves x, the hook pushes y, and z is
  // left alone.
  const int pushed = (c.axis + 1) % 3;  // someone else moves this axis every frame
  int hook = world.AddHook(FramePhase::Input, [&] {
    Vector3 p = t->LocalPosition();
    p[pushed] += 0.5f;
    t->SetLocalPosition(p);
  });
  c.start(t, -7, 1.0f).SetEase(Ease::InOutSine);
  Frames(60);
  world.RemoveHook(hook);
  Vector3 after = space();
  EXPECT_FLOAT_EQ(after[c.axis], -7.0f);
  // 60 frames of 0.5 each. A tween that wrote back the whole position from its start would lose
  // these pushes.
  EXPECT_FLOAT_EQ(after[pushed], before[pushed] + 30.0f);
  const int untouched = (c.axis + 2) % 3;
  EXPECT_FLOAT_EQ(after[untouched], before[untouched]);
}

INSTANTIATE_TEST_SUITE_P(Axes, OneAxis,
                         ::testing::Values(AxisCase{"MoveX", Tweens::MoveX, false, 0},
                                           AxisCase{"MoveY", Tweens::MoveY, false, 1},
                                           AxisCase{"MoveZ", Tweens::MoveZ, false, 2},
                                           AxisCase{"MoveLocalX", Tweens::MoveLocalX, true, 0},
                                           AxisCase{"MoveLocalY", Tweens::MoveLocalY, true, 1},
                                           AxisCase{"MoveLocalZ", Tweens::MoveLocalZ, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, MoveWorksInWorldSpace) {
  Transform* parent = Make("parent", {10, 0, 0});
  Transform* t = Make("child", {1, 0, 0}, parent);
  Tweens::Move(t, {0, 4, 0}, 0.5f);
  Frames(30);
  EXPECT_EQ(t->Position(), Vector3(0, 4, 0));
  // World x of 0 under a parent at 10 is a local x of -10.
  EXPECT_EQ(t->LocalPosition(), Vector3(-10, 4, 0));
}

// ---------------------------------------------------------------- rotation

float ZDegrees(const Transform* t) {
  // For a turn by a about z, z is sin(a / 2) and w is cos(a / 2), so this gives a back. It holds
  // for turns about z alone. The same orientation with both signs swapped reads as 360 degrees
  // away, so the result also tells which way the tween went.
  Quaternion q = t->LocalRotation();
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

TEST_F(TweenFixture, RotateLocalEulerTurnsTheShortWay) {
  Transform* t = Make("flake");
  // From 0 to 270 the short way is 90 degrees backwards, so the middle is -45 rather than 135.
  Tweens::RotateLocal(t, Vector3(0, 0, 270), 1.0f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(ZDegrees(t), -45.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(ZDegrees(t), -90.0f, 1e-3f);  // the same orientation as 270
}

TEST_F(TweenFixture, RotateToAQuaternionEndsOnIt) {
  Transform* parent = Make("parent");
  parent->SetLocalEulerAngles({0, 0, 30});
  Transform* t = Make("child", Vector3(0.0f), parent);
  Quaternion to = glm::angleAxis(glm::radians(120.0f), Vector3(0, 0, 1));
  Tweens::Rotate(t, to, 1.0f).SetEase(Ease::InOutQuad);
  Frames(30);
  Quaternion half =
      glm::angleAxis(glm::radians(75.0f), Vector3(0, 0, 1));  // half-way from the parent's 30 to 120
  // A quaternion and its negative are the same orientation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(t->Rotation(), half)), 1.0f, 1e-5f);
  Frames(30);
  EXPECT_NEAR(std::abs(glm::dot(t->Rotation(), to)), 1.0f, 1e-6f);
  EXPECT_NEAR(ZDegrees(t), 90.0f, 1e-3f);  // local: 120 less the parent's 30
}

// ---------------------------------------------------------------- values and colours

TEST_F(TweenFixture, FadeOfAColourKeepsItsTint) {
  GameObject* owner = world.CreateObject("logo");
  Color c{0.2f, 0.4f, 0.6f, 0.0f};
  Tweens::Fade(
      owner, [&] { return c; }, [&](Color v) { c = v; }, 1.0f, 0.7f);
  Frames(21);  // half of 0.7 s, default ease
  EXPECT_NEAR(c.a, 0.75f, 1e-4f);
  // The fade must change alpha alone and take the other channels from the getter as it goes. A
  // colour remembered from the start would bring red back to 0.2.
  c.r = 0.9f;  // tinted meanwhile
  Frames(21);
  EXPECT_EQ(c, (Color{0.9f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(TweenFixture, FadeAndColourTweensWithoutATarget) {
  float alpha = 1.0f;
  Color c = Color::White();
  int updates = 0;
  // Without a target there is no object whose end would stop these tweens, so the test runs both
  // to their end before its locals go.
  Tweens::Fade(
      nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.1f, 1.0f)
      .SetEase(Ease::InOutQuad)
      .SetLoops(4, LoopType::Yoyo);
  Tweens::ColorTo(
      nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color{1, 0, 0, 0.5f}, 0.5f)
      .OnUpdate([&] { ++updates; });
  Frames(30);
  EXPECT_EQ(c, (Color{1, 0, 0, 0.5f}));
  // One update for each of the 30 frames, the final one included.
  EXPECT_EQ(updates, 30);
  EXPECT_NEAR(alpha, 0.55f, 1e-5f);  // half-way down, in-out quad
  // Completes 240 frames, four legs of 60. The count is even, so alpha ends where it began.
  Frames(210);
  EXPECT_EQ(alpha, 1.0f);  // four legs: down, up, down, up
}

TEST_F(TweenFixture, ValueTweenThroughGetterAndSetter) {
  GameObject* bar = world.CreateObject("bar");
  Vector2 size{1, 2};
  float scroll = 0;
  int sets = 0;
  Tweens::To(
      bar, [&] { return size; },
      [&](Vector2 v) {
        size = v;
        ++sets;
      },
      Vector2(5, 2), 0.3f)
      .SetEase(Ease::InOutSine);
  Tweens::To(
      bar, [&] { return scroll; }, [&](float v) { scroll = v; }, 20.0f, 2.0f)
      .SetEase(Ease::Linear);
  // Half of the 18 frames that 0.3 s takes. InOutSine is 0.5 there, so x is 1 + 4 · 0.5 = 3.
  Frames(9);
  EXPECT_NEAR(size.x, 3.0f, 1e-5f);
  EXPECT_EQ(size.y, 2.0f);
  Frames(9);
  EXPECT_EQ(size, Vector2(5, 2));
  // The setter runs once per frame, with no extra call at the start or the end.
  EXPECT_EQ(sets, 18);
  EXPECT_NEAR(scroll, 20.0f * 18 / 120, 1e-4f);
  // Ends the scroll tween at 3, which is 20 · 18 / 120. Without a second argument, Kill leaves the
  // value where it is instead of jumping to 20.
  Tweens::Kill(bar);
  Frames(10);
  EXPECT_NEAR(scroll, 3.0f, 1e-4f);
  EXPECT_EQ(sets, 18);
}

// ---------------------------------------------------------------- bad input

TEST_F(TweenFixture, BadArgumentsWarnAndDoNothingHarmful) {
  LogCapture log;
  // With no transform the handle is inactive, but the calls chained to it must still be harmless.
  Tween none = Tweens::MoveLocal(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(none.IsActive());
  Tween noSetter = Tweens::To(
      nullptr, [] { return 0.0f; }, std::function<void(float)>{}, 1.0f, 1.0f);
  EXPECT_FALSE(noSetter.IsActive());

  Transform* t = Make("mover");
  int completed = 0;
  // Three bad values in one chain. A negative duration finishes in the first step, and the delay
  // that is not a number is dropped. Of the negative loop counts, -1 means endless, as used above,
  // while -5 is refused and one cycle is run.
  Tweens::MoveLocalX(t, 2, -1.0f).SetLoops(-5).SetDelay(std::nanf("")).OnComplete([&] { ++completed; });
  Tweens::MoveLocalY(t, 3, std::nanf(""));
  Frames(1);
  EXPECT_EQ(t->LocalPosition(), Vector3(2, 3, 0));  // treated as instant, one cycle, no delay
  EXPECT_EQ(completed, 1);
  auto warnings = log.Warnings();
  // An assertion, as the lines below index into the list. They also fix the order: the warnings
  // come in the order of the calls, the duration first, then the loop count and the delay.
  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_NE(warnings[0].find("MoveLocal: no transform"), std::string::npos);
  EXPECT_NE(warnings[1].find("getter and a setter"), std::string::npos);
  EXPECT_NE(warnings[2].find("duration -1"), std::string::npos);
  EXPECT_NE(warnings[3].find("loop count -5"), std::string::npos);
  EXPECT_NE(warnings[4].find("delay nan"), std::string::npos);
  EXPECT_NE(warnings[5].find("MoveLocalY: duration nan"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
