/*
 * Gives a test a hidden menu and the means to drive it. SetUp fills the scene but leaves Init and
 * Show to the test. Click reaches a button at once, while Key queues an event for the frames that
 * follow, which Seconds can run. The metrics, the player and the hint callback are static, so they
 * belong to the whole process rather than to one fixture.
 */
#pragma once
// The title menu as the game scene holds it, built in code: "MainMenu" with its background, logo and
// the snowflake under "Demo", screen metrics of a 16:9 landscape window, and a player to continue with.
#include "body/character_settings.h"
#include "menu/main_menu.h"
#include "menu_world.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/video/sprite.h"

namespace vel {

class MenuSceneTest : public MenuWorldTest {
 protected:
  void SetUp() override {
    MenuWorldTest::SetUp();
    SetMetrics(26, 26 * 16.0f / 9);
    menuObj = world.CreateObject("MainMenu");
    // Switched off before MainMenu is added, so the component starts on an inactive object and
    // Show is what activates it.
    menuObj->SetActive(false);
    menu = menuObj->AddComponent<MainMenu>();
    if (withBackground) {
      auto* bg = world.CreateObject("mBgd", menuObj->transform())->AddComponent<SlicedSprite>();
      bg->collection = "Menu";
      bg->spriteName = "menu_bg";
      bg->dimensions = {1536, 1024};
      // A larger z is farther back, so the background at 2 lies behind Demo at 1.
      bg->transform()->SetLocalPosition({0, 0, 2});
    }
    GameObject* logo = world.CreateObject("BrellinLogo", menuObj->transform());
    logo->transform()->SetLocalScale({0.25f, 0.25f, 1});
    auto* logoSprite = logo->AddComponent<Sprite>();
    logoSprite->collection = "Menu";
    logoSprite->spriteName = "logo";
    auto* logoBox = logo->AddComponent<BoxCollider>();
    logoBox->size = {16, 16, 0};
    // Off at first, so that the logo takes no clicks until the about screen enables it.
    logoBox->SetEnabled(false);
    GameObject* demo = world.CreateObject("Demo", menuObj->transform());
    demo->transform()->SetLocalPosition({0, 0, 1});
    auto* toy = world.CreateObject("toy", demo->transform())->AddComponent<SlicedSprite>();
    toy->collection = "Menu";
    toy->spriteName = "snowflake";
    toy->dimensions = {24, 24};

    GameObject* p = world.CreateObject("Player");
    auto* look = p->AddComponent<Sprite>();
    look->collection = "Characters";
    look->spriteName = "player_idle";
    MCtrl::playerChSet = p->AddComponent<CharacterSettings>();
    resume = world.CreateObject(MainMenu::kResumePlaceName);
    resume->transform()->SetLocalPosition({100, 20, 0});
    // The callback captures this fixture, so TearDown has to clear it before the fixture goes.
    MainMenu::joystickHint = [this] { ++hints; };
  }
  void TearDown() override {
    MainMenu::joystickHint = nullptr;
    MenuWorldTest::TearDown();
  }
  static void SetMetrics(float h, float w) {
    MCtrl::ScreenHeight = MCtrl::ScreenHeightUnSafe = h;
    MCtrl::ScreenWidth = w;
    // One percent of the height: 26 gives 0.26. Setting the metrics moves nothing by itself.
    MCtrl::padding = h * 0.01f;
  }
  static void Click(BtnHelper* b) {
    // A null button fails the test but leaves this helper alone, and the calling test goes on.
    ASSERT_NE(b, nullptr);
    static_cast<Component*>(b)->OnClick();
  }
  static void Key(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    Input::Queue(e);
  }
  // Rounds to the nearest step of 0.05 s: 10.2 s becomes 204 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 20 + 0.5f), 0.05f); }
  Transform* Player() { return MCtrl::playerChSet.Get()->transform(); }
  int Children(const char* path) {
    Transform* t = menuObj->transform()->Find(path);
    return t ? static_cast<int>(t->Children().size()) : -1;
  }

  // Read during SetUp, so changing it later has no effect.
  bool withBackground = true;
  GameObject* menuObj = nullptr;
  MainMenu* menu = nullptr;
  GameObject* resume = nullptr;
  int hints = 0;
};

}  // namespace vel
