/*
 * Checks how the player's controller announces state changes and how its looks follow them: event
 * handlers, the sprite's facing and frame rate, and the clips that a ModelAnimator fades on a
 * child object. The player starts in the air at height 5 with no ground, so each state comes from
 * SetState or from input read while the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motion/model_animation.h"
#include "motion/model_animator.h"
#include "motion_level.h"

namespace vel::testing {
namespace {

// The same orientation as these Euler angles (angles themselves may read back another way).
void ExpectFacing(Transform* t, Vector3 euler) {
  // A quaternion and its negation are the same rotation, so matching orientations give a dot
  // product of 1 or -1; hence the absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(t->LocalRotation(), Quaternion(glm::radians(euler)))), 1, 1e-5);
}

TEST(CharacterStates, EventsFireOnChangeAndJumpsOnEveryPress) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  int walks = 0, jumps = 0;
  // Both start as HOLDING, which no check expects, so a handler that did not run would show.
  CharacterState seenPrevious = CharacterState::HOLDING, seenInside = CharacterState::HOLDING;
  p->Walk.Add([&](CharacterState prev) {
    ++walks;
    seenPrevious = prev;
    seenInside = p->State();
  });
  p->Jump.Add([&](CharacterState) { ++jumps; });
  p->SetState(CharacterState::WALKING);
  // Setting the same state again raises nothing while sendAnimationEventsEachFrame is off, unlike
  // JUMPING below.
  p->SetState(CharacterState::WALKING);
  EXPECT_EQ(walks, 1);
  EXPECT_EQ(seenPrevious, CharacterState::IDLE);
  EXPECT_EQ(seenInside, CharacterState::IDLE);  // handlers run before the state is stored
  p->SetState(CharacterState::JUMPING);
  p->SetState(CharacterState::JUMPING);
  EXPECT_EQ(jumps, 2);
  // With the flag on, the change from JUMPING and the repeat both count, taking walks from 1 to 3.
  p->sendAnimationEventsEachFrame = true;
  p->SetState(CharacterState::WALKING);
  p->SetState(CharacterState::WALKING);
  EXPECT_EQ(walks, 3);
  p->SetState(static_cast<CharacterState>(12));
  EXPECT_EQ(static_cast<int>(p->State()), 12);
}

TEST(CharacterStates, UnsubscribedHandlersAreNotCalled) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  int calls = 0;
  int token = p->Run.Add([&](CharacterState) { ++calls; });
  p->Run.Remove(token);
  p->SetState(CharacterState::RUNNING);
  EXPECT_EQ(calls, 0);
}

TEST(CharacterStates, SpriteFacesTheInputAndRunsBySpeed) {
  struct Case {
    float x, y;
    float scaleX;
    bool playing;
    float fps;
  };
  // Rightward input gives scale -1 and leftward 1. A tilt of 0.3 plays at 5 and 0.8 or more at 8;
  // vertical input alone plays at 7 and also turns the sprite.
  const Case cases[] = {
      {0.3f, 0, -1, true, 5}, {0.8f, 0, -1, true, 8}, {-0.3f, 0, 1, true, 5},
      {-1, 0, 1, true, 8},    {0, 1, -1, true, 7},    {0, -1, 1, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // A fresh level for each case keeps the facing of the one before from leaking in.
    MotionLevel level;
    auto* p = level.Player({0, 5, 0});
    level.input->x = c.x;
    level.input->y = c.y;
    level.Frames(1);
    EXPECT_EQ(p->Look().scale.x, c.scaleX);
    EXPECT_EQ(p->Look().playing, c.playing);
    EXPECT_EQ(p->Look().fps, c.fps);
    level.input->x = level.input->y = 0;
    level.Frames(1);
    EXPECT_FALSE(p->Look().playing);         // stopped on its frame
    EXPECT_EQ(p->Look().scale.x, c.scaleX);  // facing kept
  }
}

TEST(ModelAnimatorTest, CrossFadesStateClipsAndTurnsWithTheMotion) {
  MotionLevel level;
  auto* p = level.Player({0, 5, 0});
  GameObject* model = level.world.CreateObject("model", p->transform());
  auto* anim = MotionLevel::Add<ModelAnimation>(model);
  for (const char* n : {"idle", "walk", "run", "jump", "fall", "hold"}) anim->clips.push_back({n, 0.5f});
  auto* animator = MotionLevel::Add<ModelAnimator>(model);
  // The controller is set before creation runs on the model.
  animator->controller = p;
  model->RunCreation();
  level.Frames(1);
  EXPECT_EQ(anim->wrapMode, WrapMode::Loop);
  EXPECT_EQ(anim->Clip("jump")->wrapMode, WrapMode::Once);
  EXPECT_EQ(anim->Clip("jump")->layer, 1);

  p->SetState(CharacterState::WALKING);
  // Thirty frames are 0.5 s, enough for the fade to finish and leave walk at full weight.
  level.Frames(30);
  EXPECT_EQ(anim->Current(), "walk");
  EXPECT_FLOAT_EQ(anim->Weight("walk"), 1);

  // The leftward input needs a few frames first; the model is then expected at a yaw of 90 when
  // the jump starts.
  level.input->x = -1;
  level.Frames(5);
  p->SetState(CharacterState::JUMPING);
  ExpectFacing(model->transform(), {0, 90, 0});
  EXPECT_EQ(anim->Current(), "jump");
  // One second is twice the jump clip's 0.5 s, so the clip on layer 1 has ended and walk shows
  // again.
  level.Frames(60);  // a clip played once ends and leaves its layer
  EXPECT_EQ(anim->Current(), "walk");

  // No clip in the list is for climbing; walk is the last one started, while the model turns to
  // 180.
  p->SetState(CharacterState::CLIMBING);
  ExpectFacing(model->transform(), {0, 180, 0});
  EXPECT_EQ(anim->History().back(), "walk");
}

}  // namespace
}  // namespace vel::testing
