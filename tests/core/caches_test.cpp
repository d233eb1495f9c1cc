// The engine keeps some answers instead of working them out on every call (active in hierarchy,
// component look-ups, the contact list); these tests hold them to the answers worked out afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/box_collider.h"
#include "test_world.h"

namespace vel {
namespace {

// Active in the hierarchy, worked out by walking the parents.
bool WalkedActive(GameObject* go) {
  // Starts at the object itself, so its own flag counts along with those of its ancestors.
  for (Transform* t = go->transform(); t; t = t->Parent())
    if (!t->gameObject()->ActiveSelf()) return false;
  return true;
}

// Enables minus disables is 1 while the component is enabled and 0 otherwise; a lost or doubled
// call throws the balance off.
struct Tracked : Component {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Builds the chain a, b, c, d and a separate inactive root, then runs steps that change flags and
// parents. After each step all five objects are compared with the walk, so a stale answer is
// caught on any of them, not just on the one that was touched.
TEST(CachesTest, ActiveInHierarchyFollowsEveryChangeOfFlagsAndParents) {
  testing::TestWorld tw;
  World& w = tw.world;
  GameObject* a = w.CreateObject("a");
  GameObject* b = w.CreateObject("b", a->transform());
  GameObject* c = w.CreateObject("c", b->transform());
  GameObject* d = w.CreateObject("d", c->transform());
  GameObject* off = w.CreateObject("off");
  off->SetActive(false);
  auto* tracked = d->AddComponent<Tracked>();
  const std::vector<GameObject*> all{a, b, c, d, off};

  struct Step {
    const char* what;
    void (*run)(GameObject* a, GameObject* b, GameObject* c, GameObject* d, GameObject* off);
    bool dActive;
  };
  // Each step starts from the state the last one left, so their order matters. When a goes off in
  // the third step, d stays active because c has hung under the other root since the first.
  const Step steps[] = {
      {"re-parent under an inactive parent",
       [](auto, auto, auto c, auto, auto off) { c->transform()->SetParent(off->transform()); }, false},
      {"switch the new parent on", [](auto, auto, auto, auto, auto off) { off->SetActive(true); }, true},
      {"switch the old root off", [](auto a, auto, auto, auto, auto) { a->SetActive(false); }, true},
      {"move back under the inactive root",
       [](auto, auto b, auto c, auto, auto) { c->transform()->SetParent(b->transform()); }, false},
      {"switch itself off while hidden", [](auto, auto, auto, auto d, auto) { d->SetActive(false); }, false},
      {"switch the root on again", [](auto a, auto, auto, auto, auto) { a->SetActive(true); }, false},
      {"switch itself on", [](auto, auto, auto, auto d, auto) { d->SetActive(true); }, true},
      {"make it a root", [](auto, auto, auto, auto d, auto) { d->transform()->SetParent(nullptr); }, true},
      {"under the inactive middle",
       [](auto, auto b, auto, auto d, auto) {
         // d is still an active root while b goes off, so it is the SetParent below that has to
         // switch d off.
         b->SetActive(false);
         d->transform()->SetParent(b->transform());
       },
       false},
  };
  for (const Step& s : steps) {
    s.run(a, b, c, d, off);
    for (GameObject* go : all)
      EXPECT_EQ(go->ActiveInHierarchy(), WalkedActive(go)) << s.what << ": " << go->name;
    EXPECT_EQ(d->ActiveInHierarchy(), s.dActive) << s.what;
    // Switching d off while it is already hidden must not bring a second OnDisable, which would
    // make the balance -1.
    EXPECT_EQ(tracked->enables - tracked->disables, s.dActive ? 1 : 0) << s.what;
  }
}

TEST(CachesTest, ADestroyedSubtreeDetachedFromAnInactiveParentReadsItsOwnFlags) {
  testing::TestWorld tw;
  GameObject* parent = tw.world.CreateObject("parent");
  GameObject* child = tw.world.CreateObject("child", parent->transform());
  GameObject* grandchild = tw.world.CreateObject("grandchild", child->transform());
  parent->SetActive(false);
  tw.world.DestroyImmediate(child);
  // The expected value is walked after the destruction, from the parent links and flags the
  // objects have now. Both objects may still be read because their memory lasts until the frame
  // ends.
  EXPECT_EQ(child->ActiveInHierarchy(), WalkedActive(child));
  EXPECT_EQ(grandchild->ActiveInHierarchy(), WalkedActive(grandchild));
  tw.Frames(1);
}

// Two empty types, so that the test can tell a look-up of one from a look-up of the other.
struct Part : Component {};
struct OtherPart : Component {};

TEST(CachesTest, ComponentLookupSeesAddsRemovalsAndDestruction) {
  testing::TestWorld tw;
  GameObject* go = tw.world.CreateObject("go");
  // Puts many components of another type ahead of the Parts that the look-ups have to find.
  for (int i = 0; i < 50; ++i) go->AddComponent<BoxCollider>();
  // Asks before there is a Part, so that a kept "none" would show up as a wrong answer after the
  // add below.
  EXPECT_EQ(go->GetComponent<Part>(), nullptr);
  Part* first = go->AddComponent<Part>();
  EXPECT_EQ(go->GetComponent<Part>(), first);
  EXPECT_EQ(go->GetComponent<OtherPart>(), nullptr);
  // The earliest added one wins, so a second Part must not change the answer.
  Part* second = go->AddComponent<Part>();
  EXPECT_EQ(go->GetComponent<Part>(), first);
  tw.world.Destroy(first);  // gone at once for look-ups, memory kept to the frame's end
  EXPECT_EQ(go->GetComponent<Part>(), second);
  tw.Frames(1);
  // Asked again once the memory of first has been released; a kept pointer to it would now dangle.
  EXPECT_EQ(go->GetComponent<Part>(), second);
  EXPECT_EQ(go->GetComponents<Part>().size(), 1u);
  tw.world.DestroyImmediate(go);
  EXPECT_EQ(go->GetComponent<Part>(), nullptr);
  EXPECT_EQ(go->GetComponent<BoxCollider>(), nullptr);
  tw.Frames(1);
}

// Keeps the calls in the order they come, with the other object's name, so tests can check the
// order between pairs too.
struct ContactLog : Component {
  std::vector<std::string> events;
  void OnContactBegin(BoxCollider* o) override { events.push_back("begin " + o->gameObject()->name); }
  void OnContactStay(BoxCollider* o) override { events.push_back("stay " + o->gameObject()->name); }
  void OnContactEnd(BoxCollider* o) override { events.push_back("end " + o->gameObject()->name); }
};

// The position and the trigger flag are set before Refresh, so it already sees their final values.
BoxCollider* Box(World& w, const char* name, Vector3 pos, bool trigger) {
  GameObject* go = w.CreateObject(name);
  go->transform()->SetPosition(pos);
  auto* c = go->AddComponent<BoxCollider>();
  c->isTrigger = trigger;
  c->Refresh();
  return c;
}

// Pairs that begin, go on and end at different steps, and one whose collider is destroyed in its handler.
TEST(CachesTest, ContactsOfSeveralPairsBeginStayAndEndEachInTurn) {
  testing::TestWorld tw;
  World& w = tw.world;
  BoxCollider* zone = Box(w, "zone", {0, 0, 0}, true);
  BoxCollider* left = Box(w, "left", {-10, 0, 0}, false);
  BoxCollider* right = Box(w, "right", {10, 0, 0}, false);
  auto* log = zone->gameObject()->AddComponent<ContactLog>();
  // Clears the log before stepping, so each expectation covers one physics step. The whole list is
  // compared, which rules out extra calls and fixes their order.
  auto step = [&](std::vector<std::string> expected, const char* when) {
    log->events.clear();
    w.Step(0.02f);
    EXPECT_EQ(log->events, expected) << when;
  };
  step({}, "apart");
  left->transform()->SetPosition({-0.5f, 0, 0});
  step({"begin left"}, "left enters");
  right->transform()->SetPosition({0.5f, 0, 0});
  step({"stay left", "begin right"}, "right enters");
  left->transform()->SetPosition({-10, 0, 0});
  // The end comes after the stay although left was created first: pairs that still touch are
  // reported before those that parted.
  step({"stay right", "end left"}, "left leaves");
  left->transform()->SetPosition({-0.5f, 0, 0});
  step({"begin left", "stay right"}, "left is back");
  w.Destroy(right->gameObject());
  step({"stay left", "stay right"}, "right is destroyed at the frame's end");
  // No "end right" comes, as that call would have to hand the handler a collider that is already
  // destroyed.
  step({"stay left"}, "a destroyed collider ends without a moment");
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// The shortcut for unturned objects must give the very bits the full rotation gives.
TEST(CachesTest, RotateMatchesTheQuaternionProductBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  // Values for which returning the vector untouched could differ from the full product: negative
  // zeros, a denormal, infinity, NaN and numbers near the top of the float range. Infinity times a
  // zero part of the rotation, for one, gives NaN.
  const Vector3 vectors[] = {{0, 1, 0},          {-1, 0, 0},  {-0.0f, 0.5f, 0},      {0, -0.0f, -0.0f},
                             {3.5f, -2, 1e-40f}, {inf, 0, 0}, {std::nanf(""), 1, 2}, {1e38f, -1e38f, 7}};
  // The identity, a rotation equal to it except for a negative zero, and a quarter turn that needs
  // the full product.
  const Quaternion rotations[] = {kIdentityRotation, Quaternion(1, -0.0f, 0, 0),
                                  Quaternion(glm::radians(Vector3(0, 0, 90)))};
  for (const Quaternion& q : rotations)
    for (Vector3 v : vectors) {
      Vector3 full = q * v, quick = Rotate(q, v);
      // Compares bytes because == would not do: NaN is unequal to itself, and -0.0f equals 0.0f
      // although their bits differ.
      EXPECT_EQ(std::memcmp(&full, &quick, sizeof full), 0)
          << v.x << " " << v.y << " " << v.z << " by w " << q.w;
    }
}

}  // namespace
}  // namespace vel
