// What holds a friend up and how far a thrown one is lifted to rest on the ground: the friend's box is
// 2 x 2; the ground's top is at 0 from x = -10 to 0.
#include "friends/friend_landing.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

const Aabb kGround{{-10, -5, -1}, {0, 0, 1}};

Aabb FriendAt(float x, float bottom) { return {{x - 1, bottom, -1}, {x + 1, bottom + 2, 1}}; }

TEST(FriendLanding, GroundHoldsUpOnlyUnderTheMiddle) {
  struct Case {
    const char* name;
    Aabb own;
    bool held;
  };
  for (const Case& c :
       {Case{"standing on it", FriendAt(-5, 0), true}, Case{"its middle over the edge", FriendAt(0, 0), true},
        Case{"its middle past the edge", FriendAt(0.5f, 0), false},
        Case{"sunk into it", FriendAt(-5, -1), true},
        Case{"beside a wall taller than it", FriendAt(-5, -4), false},
        Case{"under it", FriendAt(-5, -7), false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GroundHoldsUp(kGround, c.own), c.held);
  }
}

TEST(FriendLanding, ASunkFriendIsLiftedToRestOnTheTop) {
  struct Case {
    const char* name;
    float bottom;
    float lift;
  };
  for (const Case& c :
       {Case{"resting on it", 0, 0}, Case{"a hair in", -0.0005f, 0}, Case{"half in", -1, 1 - 0.001f},
        Case{"deeper than its height", -2.5f, 0}, Case{"above it", 0.5f, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(LiftOntoGround(kGround, FriendAt(-5, c.bottom)), c.lift, 1e-5f);
  }
}

}  // namespace
}  // namespace vel
