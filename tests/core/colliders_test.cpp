/*
 * Checks that rays and trigger contacts go by where the colliders' objects are at the time of the
 * call, although a move alone does not update the collider. The tests move, re-layer or disable
 * objects, then cast rays or step the world and compare with numbers worked out by hand. One test
 * instead plays the same random actions in two worlds and compares their answers. The last one
 * needs no colliders and counts the physics steps in a second of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/physics.h"
#include "test_world.h"

namespace vel {
namespace {

// Sets everything before Refresh, so a test starts with an up-to-date collider. Tests don't call
// Refresh after later changes; the ray or the physics step has to notice those.
BoxCollider* MakeBox(World& w, const char* name, Vector3 pos, Vector3 size, int layer = 0,
                     bool trigger = false) {
  GameObject* go = w.CreateObject(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(pos);
  auto* c = go->AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  c->Refresh();
  return c;
}

TEST(CollidersTest, RaysSeeCollidersWhereTheirObjectsAreNow) {
  testing::TestWorld tw;
  BoxCollider* box = MakeBox(tw.world, "box", {0, 0, 0}, {2, 2, 2}, 3);
  RaycastHit hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  // The box reaches from -1 to 1, so a ray from -5 meets its near face after 4.
  EXPECT_FLOAT_EQ(hit.distance, 4);
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

  box->transform()->SetPosition({3, 0, 0});  // moved: the next ray sees it there
  hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3));
  // The near face is now at 2, so the distance is 2 + 5 = 7.
  EXPECT_FLOAT_EQ(hit.distance, 7);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(4)));

  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
  box->SetEnabled(true);
  box->gameObject()->SetLayer(2);  // the layer rays ignore by default
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
  // A mask given by the caller replaces the default one, so the same box is hit again.
  EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(2)));
}

// Moved colliders are brought up to date only for a ray that could see them: one whose mask holds the
// layer they were on or the layer they are on now.
TEST(CollidersTest, ARayCatchesUpOnTheMovesOnItsOwnLayersOnly) {
  testing::TestWorld tw;
  BoxCollider* box = MakeBox(tw.world, "box", {0, 0, 0}, {2, 2, 2}, 3);
  EXPECT_FLOAT_EQ(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3)).distance, 4);
  box->transform()->SetPosition({3, 0, 0});
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(4)));
  // Reads the stored bounds directly, as a ray of layer 3 would update them. -1 is the edge before
  // the move; an updated box would give 2.
  EXPECT_EQ(tw.world.Physics().Bounds(box->ColliderId()).min.x, -1) << "a ray of layer 4 had no need of it";

  box->gameObject()->SetLayer(5);  // changed again before any ray saw the move
  // The box is still stored under layer 3, so this ray has to catch up too, or it would hit the
  // box in its old place.
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3)));
  RaycastHit hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  EXPECT_FLOAT_EQ(hit.distance, 7);

  box->transform()->SetPosition({6, 0, 0});
  // The near face is at 5, which makes the distance 10; the longer range keeps the hit clear of
  // the limit.
  EXPECT_FLOAT_EQ(
      Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 20, Physics::LayerBit(3) | Physics::LayerBit(5)).distance, 10);

  box->gameObject()->SetLayer(3);  // a ray of layer 5 no longer finds it where it was
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 20, Physics::LayerBit(5)));
}

// The same random moves, layer changes and rays in two worlds: one where the rays bring the colliders
// up to date as they need, one brought up to date in full before every ray. They must always agree.
TEST(CollidersTest, RaysThatSyncOnlyTheirOwnLayersAnswerAsAFullSyncWould) {
  World lazy, full;
  // This test makes no TestWorld, so it registers the collider type itself before the first box is
  // made.
  ComponentRegistry::Instance().Add<BoxCollider>();
  // The fixed seed repeats the same run, so a failing step number can be found again.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> coord(-10, 10);
  std::uniform_int_distribution<int> layer(0, 5), pick(0, 11), action(0, 9);
  std::vector<BoxCollider*> a, b;
  for (int i = 0; i < 12; ++i) {
    const Vector3 at{coord(rng), coord(rng), 0};
    // Drawn once and given to both worlds; a draw inside each MakeBox call would make the two
    // boxes differ.
    const int l = layer(rng);
    a.push_back(MakeBox(lazy, "box", at, {1.5f, 1.5f, 1}, l));
    b.push_back(MakeBox(full, "box", at, {1.5f, 1.5f, 1}, l));
  }
  for (int step = 0; step < 4000; ++step) {
    const int i = pick(rng), what = action(rng);
    // Of the ten equally likely actions 0 to 4 move a box, 5 and 6 change a layer and 7 to 9 cast
    // a ray. Only 9 draws a second layer for the mask, which may turn out to be the same one.
    if (what < 5) {
      const Vector3 to{coord(rng), coord(rng), 0};
      a[i]->transform()->SetPosition(to);
      b[i]->transform()->SetPosition(to);
    } else if (what < 7) {
      const int l = layer(rng);
      a[i]->gameObject()->SetLayer(l);
      b[i]->gameObject()->SetLayer(l);
    } else {
      const uint32_t mask = Physics::LayerBit(layer(rng)) | (what == 9 ? Physics::LayerBit(layer(rng)) : 0);
      // Box centres stay at -10 or above and reach 0.75 to each side, so a ray from -12 starts
      // outside all of them.
      const Vector3 from{-12, coord(rng), 0}, along{1, coord(rng) * 0.05f, 0};
      // Only this world is synced in full; the other has to manage with what its rays update.
      full.SyncColliders();
      const RaycastHit x = Physics::Raycast(lazy, from, along, 30, mask);
      const RaycastHit y = Physics::Raycast(full, from, along, 30, mask);
      // The worlds hold different objects, so hits are compared by their place in each list, with
      // -1 for no hit.
      const auto index = [](const std::vector<BoxCollider*>& boxes, BoxCollider* c) {
        return c ? static_cast<int>(std::find(boxes.begin(), boxes.end(), c) - boxes.begin()) : -1;
      };
      ASSERT_EQ(index(a, x.collider), index(b, y.collider)) << "step " << step;
      // Exact equality is fair here, since both worlds are given the very same numbers.
      ASSERT_EQ(x.distance, y.distance) << "step " << step;
    }
  }
}

TEST(CollidersTest, ChildCollidersFollowTheirParent) {
  testing::TestWorld tw;
  GameObject* parent = tw.world.CreateObject("p");
  BoxCollider* box = MakeBox(tw.world, "c", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetParent(parent->transform());
  // Only the parent moves; the box's own position is not set again.
  parent->transform()->SetPosition({0, 10, 0});
  RaycastHit hit = Physics::Raycast({0, 20, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  // The centre is at 10 and half the height is 0.5.
  EXPECT_FLOAT_EQ(hit.point.y, 10.5f);
  EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
}

struct ContactLog : Component {
  std::vector<std::string> events;
  void OnContactBegin(BoxCollider* o) override { events.push_back("begin " + o->name()); }
  void OnContactStay(BoxCollider* o) override { events.push_back("stay " + o->name()); }
  void OnContactEnd(BoxCollider* o) override { events.push_back("end " + o->name()); }
};

TEST(CollidersTest, TriggerContactsBeginStayAndEndInPhysicsSteps) {
  testing::TestWorld tw;
  BoxCollider* zone = MakeBox(tw.world, "zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  BoxCollider* body = MakeBox(tw.world, "body", {10, 0, 0}, {1, 1, 1});
  auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
  auto* bodyLog = body->gameObject()->AddComponent<ContactLog>();
  tw.world.Step(0.02f);
  EXPECT_TRUE(zoneLog->events.empty());
  // The body now reaches from 0 to 1, inside the zone's -1 to 1.
  body->transform()->SetPosition({0.5f, 0, 0});
  tw.world.Step(0.02f);
  tw.world.Step(0.02f);
  body->transform()->SetPosition({10, 0, 0});
  tw.world.Step(0.02f);
  // A second step apart shows that the end is reported once and nothing follows it.
  tw.world.Step(0.02f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"begin body", "stay body", "end body"}));
  // Both objects get the calls, though only the zone is a trigger.
  EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"begin zone", "stay zone", "end zone"}));
}

TEST(CollidersTest, FixedStepsFollowElapsedTime) {
  struct Counter : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  testing::TestWorld tw;
  auto* c = tw.world.CreateObject("c")->AddComponent<Counter>();
  tw.Frames(60);  // one second at 60 Hz
  // 50 steps in a second make a step of 0.02 s, longer than a frame of 1/60 s, so some frames run
  // no step at all.
  EXPECT_EQ(c->steps, 50);
}

}  // namespace
}  // namespace vel
