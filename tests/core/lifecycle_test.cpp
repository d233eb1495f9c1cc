/*
 * Fixes the order in which components receive their callbacks and when objects appear, switch off
 * and go away. Recorder components append "id:moment" to one shared list, the tests drive a
 * TestWorld by whole frames, and the list is then compared with the expected sequence. Other tests
 * cover lookup, reparenting and hooks that change the hook list while it runs. Creation and
 * enabling happen at once on active objects, whereas destruction waits for the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.h"

namespace vel {
namespace {

// One list serves all Recorders, so the order between different objects can be checked, not just
// the order within one.
std::vector<std::string> calls;

struct Recorder : Component {
  explicit Recorder(std::string name) : id(std::move(name)) {}
  std::string id;
  void OnCreate() override { calls.push_back(id + ":create"); }
  void OnEnable() override { calls.push_back(id + ":enable"); }
  void OnDisable() override { calls.push_back(id + ":disable"); }
  void OnDestroy() override { calls.push_back(id + ":destroy"); }
  void OnFirstFrame() override { calls.push_back(id + ":first"); }
  void OnFrame() override { calls.push_back(id + ":frame"); }
  void OnLateFrame() override { calls.push_back(id + ":late"); }
};

Recorder* Add(GameObject* go, const std::string& id) { return go->AddComponent<Recorder>(id); }

class LifecycleTest : public ::testing::Test {
 protected:
  // Clearing at the start also drops whatever the previous test's world recorded while it was torn
  // down, since that happens after the test body.
  void SetUp() override { calls.clear(); }
  testing::TestWorld tw;
};

TEST_F(LifecycleTest, MomentsComeInFrameOrder) {
  GameObject* a = tw.world.CreateObject("a");
  Add(a, "a");
  GameObject* b = tw.world.CreateObject("b", a->transform());
  Add(b, "b");
  tw.Frames(2);
  // Create and enable run inside AddComponent, before any frame. Within a frame each moment runs
  // for both objects before the next moment begins, parent first, and the first-frame call is not
  // repeated in the second frame.
  std::vector<std::string> expected = {"a:create", "a:enable", "b:create", "b:enable", "a:first",
                                       "b:first",  "a:frame",  "b:frame",  "a:late",   "b:late",
                                       "a:frame",  "b:frame",  "a:late",   "b:late"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenActivated) {
  GameObject* a = tw.world.CreateObject("a");
  // The object must be inactive before the component is added, or create and enable would run at
  // once.
  a->SetActive(false);
  Add(a, "a");
  tw.Frames(1);
  EXPECT_TRUE(calls.empty());
  a->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable"}));
  a->SetActive(false);
  EXPECT_EQ(calls.back(), "a:disable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenButNotInactiveOnes) {
  GameObject* p = tw.world.CreateObject("p");
  GameObject* c1 = tw.world.CreateObject("c1", p->transform());
  GameObject* c2 = tw.world.CreateObject("c2", p->transform());
  Add(c1, "c1");
  Add(c2, "c2");
  c2->SetActive(false);
  // Drops the create, enable and disable calls made so far, so that just the effect of switching
  // off the parent is compared. c2 is already disabled and must not be told a second time.
  calls.clear();
  p->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"c1:disable"}));
  EXPECT_FALSE(c1->ActiveInHierarchy());
  // The object's own flag is untouched by its parent; ActiveInHierarchy combines the two.
  EXPECT_TRUE(c1->ActiveSelf());
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndReferencesGoNull) {
  GameObject* a = tw.world.CreateObject("a");
  GameObject* child = tw.world.CreateObject("child", a->transform());
  Recorder* r = Add(child, "child");
  // The three references cover an object, a component and a transform. The last two belong to the
  // child, so they show that destroying the parent takes its children along.
  Ref<GameObject> ref(a);
  Ref<Recorder> rref(r);
  Ref<Transform> tref(child->transform());
  Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  tw.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rref);
  EXPECT_FALSE(tref);
  EXPECT_EQ(tw.world.Find("a"), nullptr);
  EXPECT_EQ(calls.back(), "child:destroy");
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
  GameObject* a = tw.world.CreateObject("a");
  Ref<GameObject> ref(a);
  tw.world.Destroy(a, 0.5f);
  // After 29 frames the 0.5 seconds have not passed, and after 31 they have. Frame 30 is not
  // checked, so the test does not depend on how the summed frame times round at the edge.
  tw.Frames(29);
  EXPECT_TRUE(ref);
  tw.Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsNextFrame) {
  struct Spawner : Component {
    void OnFrame() override {
      // Without this guard the second frame would spawn another object and add more calls to the
      // list.
      if (spawned) return;
      spawned = true;
      Add(world()->CreateObject("late"), "late");
    }
    bool spawned = false;
  };
  tw.world.CreateObject("s")->AddComponent<Spawner>();
  tw.Frames(1);
  // Create and enable run immediately, even in the middle of a frame, but the new object gets no
  // frame or late call until the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"late:create", "late:enable"}));
  tw.Frames(1);
  EXPECT_EQ(calls[2], "late:first");
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
  GameObject* cam = tw.world.CreateObject("Camera");
  GameObject* menu = tw.world.CreateObject("GameMenu", cam->transform());
  GameObject* inv = tw.world.CreateObject("Inventory", menu->transform());
  inv->tag = "Player";
  EXPECT_EQ(tw.world.Find("Inventory"), inv);
  EXPECT_EQ(tw.world.Find("Camera/GameMenu/Inventory"), inv);
  EXPECT_EQ(cam->transform()->Find("GameMenu/Inventory"), inv->transform());
  EXPECT_EQ(tw.world.FindWithTag("Player"), inv);
  // Inventory keeps its own active flag; switching off its parent is enough to hide it from Find.
  menu->SetActive(false);
  EXPECT_EQ(tw.world.Find("Inventory"), nullptr);                  // only active objects
  EXPECT_EQ(tw.world.FindPath("Camera/GameMenu/Inventory"), inv);  // any object by path
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPosition) {
  GameObject* p = tw.world.CreateObject("p");
  p->transform()->SetPosition({10, 5, 0});
  p->transform()->SetLocalScale({2, 2, 1});
  GameObject* c = tw.world.CreateObject("c");
  c->transform()->SetPosition({12, 9, 0});
  c->transform()->SetParent(p->transform());
  // The local position is the world offset divided by the parent's scale: (12 - 10) / 2 = 1 and (9
  // - 5) / 2 = 2.
  EXPECT_EQ(c->transform()->LocalPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(c->transform()->Position(), Vector3(12, 9, 0));
  c->transform()->SetParent(nullptr);
  EXPECT_EQ(c->transform()->Position(), Vector3(12, 9, 0));
  // p stays root 0, and c joins the roots after it when it loses its parent.
  EXPECT_EQ(tw.world.RootIndexOf(c), 1);
}

TEST_F(LifecycleTest, ComponentLookupAlsoByInterfaceAndAmongChildren) {
  // The interface does not derive from Component, so the lookup has to work for types outside the
  // component hierarchy.
  struct IThing {
    virtual ~IThing() = default;
    virtual int Value() = 0;
  };
  struct Thing : Component, IThing {
    int Value() override { return 7; }
  };
  GameObject* p = tw.world.CreateObject("p");
  GameObject* c = tw.world.CreateObject("c", p->transform());
  c->AddComponent<Thing>();
  EXPECT_EQ(p->GetComponent<IThing>(), nullptr);
  ASSERT_NE(p->GetComponentInChildren<IThing>(), nullptr);
  EXPECT_EQ(p->GetComponentInChildren<IThing>()->Value(), 7);
  c->SetActive(false);
  // Inactive children are skipped unless the call passes true.
  EXPECT_EQ(p->GetComponentInChildren<IThing>(), nullptr);
  EXPECT_NE(p->GetComponentInChildren<IThing>(true), nullptr);
  EXPECT_EQ(p->GetComponentsInChildren<IThing>(true).size(), 1u);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

TEST(WorldHooksTest, AHookMayRemoveItselfAndAddAnotherWhileRunning) {
  testing::TestWorld tw;
  std::vector<std::string> ran;
  int self = 0;
  // The callback needs its own id, which exists only after AddHook returns, so self is captured by
  // reference. Frame 1 runs "first", which removes itself and adds "second"; the new hook waits
  // for frame 2 and runs again in frame 3, which gives the three entries.
  self = tw.world.AddHook(FramePhase::Tweens, [&] {
    ran.push_back("first");
    tw.world.RemoveHook(self);
    tw.world.AddHook(FramePhase::Tweens, [&] { ran.push_back("second"); });
  });
  tw.Frames(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
}

}  // namespace
}  // namespace vel
