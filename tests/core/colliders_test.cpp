#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/box_collider.h"
#include "platform/core/physics.h"
#include "test_world.h"

namespace vel {
namespace {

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
  EXPECT_FLOAT_EQ(hit.distance, 4);
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

  box->transform()->SetPosition({3, 0, 0});  // moved: the next ray sees it there
  hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3));
  EXPECT_FLOAT_EQ(hit.distance, 7);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(4)));

  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
  box->SetEnabled(true);
  box->gameObject()->SetLayer(2);  // the layer rays ignore by default
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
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
  EXPECT_EQ(tw.world.Physics().Bounds(box->ColliderId()).min.x, -1) << "a ray of layer 4 had no need of it";

  box->gameObject()->SetLayer(5);  // changed again before any ray saw the move
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(3)));
  RaycastHit hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10, Physics::LayerBit(5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  EXPECT_FLOAT_EQ(hit.distance, 7);

  box->transform()->SetPosition({6, 0, 0});
  EXPECT_FLOAT_EQ(
      Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 20, Physics::LayerBit(3) | Physics::LayerBit(5)).distance, 10);

  box->gameObject()->SetLayer(3);  // a ray of layer 5 no longer finds it where it was
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 20, Physics::LayerBit(5)));
}

TEST(CollidersTest, ChildCollidersFollowTheirParent) {
  testing::TestWorld tw;
  GameObject* parent = tw.world.CreateObject("p");
  BoxCollider* box = MakeBox(tw.world, "c", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetParent(parent->transform());
  parent->transform()->SetPosition({0, 10, 0});
  RaycastHit hit = Physics::Raycast({0, 20, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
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
  body->transform()->SetPosition({0.5f, 0, 0});
  tw.world.Step(0.02f);
  tw.world.Step(0.02f);
  body->transform()->SetPosition({10, 0, 0});
  tw.world.Step(0.02f);
  tw.world.Step(0.02f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"begin body", "stay body", "end body"}));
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
  EXPECT_EQ(c->steps, 50);
}

}  // namespace
}  // namespace vel
