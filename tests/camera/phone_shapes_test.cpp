// The shipped game on the screens of phones and tablets (19.5:9 and 16:10 upright, 19.5:9 and 4:3 on
// their side) beside the two desktop shapes: on the title every button and the parents' mitten, and in
// play every HUD panel, the stick and the jump button, lie inside the view and apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "core/m_ctrl.h"
#include "input/mobile_joystick.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/parents_corner.h"
#include "platform/base/log.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/renderable.h"

namespace vel {
namespace {

constexpr float kFrame = 1.0f / 60;

// Window size in pixels; the boxes and the view below are in world units.
struct Shape {
  int width, height;
};

// The name serves only to tell in a failure message which object is meant.
struct Box {
  std::string name;
  Rect r;
};

// GoogleTest finds this by its name and argument type; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Everything drawn under the object (itself included), as one rectangle.
Rect DrawnBounds(GameObject* go) {
  // The first enabled renderer's box replaces u whole. Merging it with the default Rect instead
  // would stretch the result to cover that one too.
  Rect u;
  bool any = false;
  for (Renderer* r : go->GetComponentsInChildren<Renderer>()) {
    // A disabled renderer draws nothing, so its box must not widen the result.
    if (!r->Enabled()) continue;
    const Rect b = r->WorldBounds();
    if (!any) {
      u = b;
      any = true;
      continue;
    }
    // Smallest left and bottom, largest right and top, turned back into a size: spans 1..3 and
    // 2..6 in x give x = 1 and width 6 - 1 = 5.
    const float x0 = std::min(u.x, b.x), y0 = std::min(u.y, b.y);
    u = {x0, y0, std::max(u.xMax(), b.xMax()) - x0, std::max(u.yMax(), b.yMax()) - y0};
  }
  return u;
}

// The touch area of a button: its collider's box.
Rect TouchBounds(GameObject* go) {
  // Only the object's own collider counts, not its children's. Without one the rectangle is empty,
  // which the size checks in ExpectInsideAndApart report.
  const BoxCollider* c = go->GetComponent<BoxCollider>();
  if (!c) return {};
  const Aabb b = c->Bounds();
  return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

// Boxes overlap only if they do so in both axes by more than kEps. Spans 0..2 and 2..4 merely
// touch: 2 < 2.001, so they count as apart.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kEps = 1e-3f;
  return a.x + kEps < b.xMax() && b.x + kEps < a.xMax() && a.y + kEps < b.yMax() && b.y + kEps < a.yMax();
}

class PhoneShapes : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Time::Reset();
    Input::Reset();
    // The size is set before the scene loads because the camera makes its first layout when it is
    // created.
    Screen::SetSize(GetParam().width, GetParam().height);
    world = std::make_unique<World>();
    ASSERT_TRUE(world->LoadScene("Scenes/Game.json"));
  }
  void TearDown() override {
    world.reset();
    MCtrl::ResetSharedState();
    // The screen size outlives the world, so it is put back for the tests that follow in this
    // process.
    Screen::SetSize(1280, 720);
    Resources::UnmountAll();
    AssetBundle::UnloadAll();
  }
  void Seconds(float s) {
    // Adding up floats may give one step more or less than s / kFrame; the tests only need the
    // scene to settle, not an exact count.
    for (float t = 0; t < s; t += kFrame) world->Step(kFrame);
  }
  // The camera's position is the middle of the view. At 1280x720 the height is 26 and the width
  // about 46.2, so a camera at (33, 20) sees x from about 9.9 to 56.1 and y from 7 to 33.
  Rect View() const {
    const Vector3 c = MCtrl::f_camera->transform()->Position();
    const float w = MCtrl::ScreenWidth, h = MCtrl::ScreenHeight;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  // The view is read here and moves with the camera, so the boxes must be measured after the last
  // step, with no step in between.
  void ExpectInsideAndApart(const std::vector<Box>& boxes) {
    const Rect v = View();
    constexpr float kEps = 1e-3f;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Rect& r = boxes[i].r;
      // An object that draws nothing, or has no collider, could otherwise pass the other two
      // checks unnoticed.
      EXPECT_GT(r.width, 0) << boxes[i].name;
      EXPECT_GT(r.height, 0) << boxes[i].name;
      EXPECT_TRUE(r.x >= v.x - kEps && r.xMax() <= v.xMax() + kEps && r.y >= v.y - kEps &&
                  r.yMax() <= v.yMax() + kEps)
          << boxes[i].name << " leaves the view";
      // Starting at i + 1 compares each pair once and no box with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(r, boxes[j].r)) << boxes[i].name << " covers " << boxes[j].name;
    }
  }
  // A fatal ASSERT cannot be used in a function that returns a value, so a missing object is
  // recorded as a failure and null is returned; callers must test for it.
  GameObject* Need(const std::string& path) {
    GameObject* go = world->FindPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  std::unique_ptr<World> world;
};

TEST_P(PhoneShapes, TitleButtonsAndTheMittenFit) {
  Seconds(1.0f);
  MainMenu* menu = MCtrl::mainMenu.Get();
  ASSERT_NE(menu, nullptr);
  std::vector<Box> boxes;
  for (const Ref<BtnHelper>& b : menu->menuButtons) {
    ASSERT_TRUE(b.Get());
    // Buttons are measured by what reacts to a finger, which may differ from what is drawn.
    boxes.push_back({b->gameObject()->name, TouchBounds(b->gameObject())});
  }
  GameObject* mitten = Need(std::string("Main Camera/MainMenu/") + ParentsCorner::kObjectName);
  ASSERT_NE(mitten, nullptr);
  boxes.push_back({"the parents' mitten", DrawnBounds(mitten)});
  ExpectInsideAndApart(boxes);
}

TEST_P(PhoneShapes, HudPanelsAndControlsFitInPlay) {
  Seconds(1.0f);
  ASSERT_NE(MCtrl::mainMenu.Get(), nullptr);
  // The HUD is measured in play, so the title menu is dismissed first and the scene gets another
  // second to settle.
  MCtrl::mainMenu->Hide();
  Seconds(1.0f);
  std::vector<Box> boxes;
  // A missing panel is reported by Need and left out, so the others are still checked.
  for (const char* name : {"HeartPanel", "ScorePanel", "SkyStar"})
    if (GameObject* go = Need(std::string("Main Camera/GameMenu/") + name))
      boxes.push_back({name, DrawnBounds(go)});
  // The slot is empty at the start; its frame's touch box is where a carried friend shows.
  if (GameObject* slot = Need("Main Camera/GameMenu/Inventory"))
    boxes.push_back({"Inventory", TouchBounds(slot)});
  MobileJoystick* joystick = MCtrl::mobileJoystick.Get();
  ASSERT_NE(joystick, nullptr);
  // Both references are followed below, so the test stops here if either is unset.
  ASSERT_TRUE(joystick->joystickTrf.Get() && joystick->jumpButton.Get());
  boxes.push_back({"the stick", DrawnBounds(joystick->joystickTrf->gameObject())});
  boxes.push_back({"the jump button", DrawnBounds(joystick->jumpButton->gameObject())});
  ExpectInsideAndApart(boxes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneShapes,
                         testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{1080, 2340},
                                         Shape{2340, 1080}, Shape{1200, 1920}, Shape{2048, 1536}),
                         [](const testing::TestParamInfo<Shape>& i) {
                           // Test names may hold only letters, digits and underscores, hence an x
                           // between the numbers, as in 1080x2340.
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace vel
