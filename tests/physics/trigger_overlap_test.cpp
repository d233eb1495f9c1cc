#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace vel {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

Aabb Box(float x0, float y0, float x1, float y1) { return {{x0, y0, -0.5f}, {x1, y1, 0.5f}}; }

Pairs Overlaps(const PhysicsWorld& world) {
  Pairs out{{-7, -7}};  // whatever was in the vector is replaced
  world.FindTriggerOverlaps(out);
  return out;
}

TEST(TriggerOverlaps, PairsOfEveryKind) {
  PhysicsWorld world;
  const int ground = world.Add(Box(-20, -2, 20, 0), 0, false, true, nullptr);
  const int water = world.Add(Box(4, -2, 8, 0), 4, true, true, nullptr);  // static trigger inside the ground
  const int player = world.Add(Box(0, 0, 1, 1.5f), 8, false, false, nullptr);  // stands on the ground
  const int friendZone = world.Add(Box(0.5f, 0, 2.5f, 2), 9, true, false, nullptr);
  const int farTrigger = world.Add(Box(100, 100, 101, 101), 9, true, false, nullptr);
  // The trigger touches the ground and the player; the player on the solid ground is no pair, and the
  // static water meeting the static ground never is.
  EXPECT_EQ(Overlaps(world), (Pairs{{ground, friendZone}, {player, friendZone}}));

  world.SetBounds(player, Box(4.5f, -1, 5.5f, 0.5f));  // walks into the water
  world.SetBounds(friendZone, Box(5, 0, 7, 3));
  EXPECT_EQ(Overlaps(world),
            (Pairs{{ground, friendZone}, {water, player}, {water, friendZone}, {player, friendZone}}));

  world.SetBounds(friendZone, Box(100.5f, 100.5f, 102, 102));  // across the level, onto the other trigger
  EXPECT_EQ(Overlaps(world), (Pairs{{water, player}, {friendZone, farTrigger}}));

  world.SetEnabled(water, false);
  world.SetTrigger(friendZone, false);
  EXPECT_EQ(Overlaps(world), (Pairs{{friendZone, farTrigger}}));
  world.Remove(farTrigger);
  EXPECT_EQ(Overlaps(world), Pairs{});
}

TEST(TriggerOverlaps, TouchingCountsAndStaticsSettleWithoutChangingResults) {
  PhysicsWorld world;
  std::vector<int> tiles;
  for (int i = 0; i < 200; ++i)
    tiles.push_back(world.Add(Box(i * 2.f - 200, -2, i * 2.f - 198, 0), 0, false, true, nullptr));
  const int sensor = world.Add(Box(-11, 0, -9, 1), 0, true, false, nullptr);  // touches two tiles from above
  const Pairs expected{{tiles[94], sensor}, {tiles[95], sensor}};
  EXPECT_EQ(Overlaps(world), expected);
  for (int i = 0; i < 100; ++i) world.RayCast({0, 5, 0}, {0, -1, 0}, 1);
  EXPECT_EQ(Overlaps(world), expected);
  world.SetBounds(tiles[95], Box(50, 50, 52, 52));  // a static that moves
  EXPECT_EQ(Overlaps(world), (Pairs{{tiles[94], sensor}}));
  // Faces meeting on the lattice, from every side.
  const int wall = world.Add(Box(8, 16, 16, 32), 0, false, true, nullptr);
  for (int i = 0; i < 100; ++i) world.RayCast({0, 5, 0}, {0, -1, 0}, 1);
  const Aabb touching[] = {Box(16, 20, 17, 21.5f), Box(7, 20, 8, 21.5f), Box(10, 32, 11, 33.5f),
                           Box(10, 14.5f, 11, 16)};
  for (const Aabb& box : touching) {
    world.SetBounds(sensor, box);
    EXPECT_EQ(Overlaps(world), (Pairs{{sensor, wall}})) << box.min.x << "," << box.min.y;
  }
}

}  // namespace
}  // namespace vel
