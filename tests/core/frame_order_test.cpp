// Within each frame moment components run by their FrameOrder, whatever the scene's order; equal keys
// keep the scene's depth-first order. The order is worked out again only when the components change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.h"

namespace vel {
namespace {

std::vector<std::string> calls;
int orderReads = 0;

struct Ordered : Component {
  Ordered(std::string name, FrameOrder key) : id(std::move(name)), key(key) {}
  std::string id;
  FrameOrder key;
  FrameOrder Order() const override {
    ++orderReads;
    return key;
  }
  void OnFrame() override { calls.push_back(id + ":frame"); }
  void OnLateFrame() override { calls.push_back(id + ":late"); }
  void OnPhysicsStep() override { calls.push_back(id + ":physics"); }
};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    orderReads = 0;
  }
  Ordered* Add(const std::string& id, FrameOrder key, Transform* parent = nullptr) {
    return tw.world.CreateObject(id, parent)->AddComponent<Ordered>(id, key);
  }
  // One 1/50 s frame: exactly one physics step.
  std::vector<std::string> Frame() {
    calls.clear();
    tw.world.Step(1.0f / 50.0f);
    return calls;
  }
  testing::TestWorld tw;
};

TEST_F(FrameOrderTest, DevicesThenAdaptersThenTheRestInEveryMoment) {
  // Written in the wrong order: what reads the record first, the device last.
  Add("reader", FrameOrder::Default);
  Add("adapter", FrameOrder::InputAdapter);
  Add("device", FrameOrder::InputDevice);
  Frame();  // the first frames
  const std::vector<std::string> expected = {"device:frame",   "adapter:frame",   "reader:frame",
                                             "device:late",    "adapter:late",    "reader:late",
                                             "device:physics", "adapter:physics", "reader:physics"};
  EXPECT_EQ(Frame(), expected);
}

TEST_F(FrameOrderTest, EqualKeysKeepTheSceneOrderAlsoAfterReparenting) {
  Ordered* a = Add("a", FrameOrder::Default);
  Add("b", FrameOrder::Default);
  Add("device", FrameOrder::InputDevice, a->transform());  // a child of a
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"device:frame", "a:frame", "b:frame", "device:late", "a:late",
                                               "b:late", "device:physics", "a:physics", "b:physics"}));
  // a moves under b: the depth-first order is now b, a.
  a->transform()->SetParent(tw.world.Find("b")->transform());
  EXPECT_EQ(Frame(), (std::vector<std::string>{"device:frame", "b:frame", "a:frame", "device:late", "b:late",
                                               "a:late", "device:physics", "b:physics", "a:physics"}));
}

TEST_F(FrameOrderTest, SortsOnlyWhenTheComponentsChange) {
  Add("reader", FrameOrder::Default);
  Add("adapter", FrameOrder::InputAdapter);
  Frame();
  Frame();
  const int settled = orderReads;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(orderReads, settled);  // ten unchanged frames, no sort

  // A device added later runs first from its first frame on.
  Add("device", FrameOrder::InputDevice);
  Frame();
  EXPECT_GT(orderReads, settled);
  EXPECT_EQ(Frame().front(), "device:frame");

  // Deactivated, it leaves the order; active again, it is back in its place.
  tw.world.Find("device")->SetActive(false);
  EXPECT_EQ(Frame().front(), "adapter:frame");
  tw.world.FindPath("device")->SetActive(true);
  EXPECT_EQ(Frame().front(), "device:frame");
}

TEST_F(FrameOrderTest, AnObjectDestroyedDuringAWalkIsSkippedAndLeavesTheOrder) {
  Add("reader", FrameOrder::Default);
  Ordered* adapter = Add("adapter", FrameOrder::InputAdapter);
  struct Destroyer : Component {
    GameObject* victim = nullptr;
    FrameOrder Order() const override { return FrameOrder::InputDevice; }
    void OnFrame() override {
      if (victim) world()->DestroyImmediate(victim);
      victim = nullptr;
    }
  };
  tw.world.CreateObject("destroyer")->AddComponent<Destroyer>()->victim = adapter->gameObject();
  const std::vector<std::string> readerOnly = {"reader:frame", "reader:late", "reader:physics"};
  EXPECT_EQ(Frame(), readerOnly);
  EXPECT_EQ(Frame(), readerOnly);  // its memory is gone now: the order no longer holds it
}

}  // namespace
}  // namespace vel
