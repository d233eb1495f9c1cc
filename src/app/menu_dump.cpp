/*
 * Reports the title menu's state and the places that react to a press, measured through the game
 * camera. The menu's own fields, focus, holds and label sizes come first. The touch areas then
 * come from one of two sources: the menu's colliders while it is active, or the joystick, panels
 * and touch-list buttons while it is not. Without a camera the area list stays empty, since
 * nothing can be projected to pixels.
 */
#include "app/menu_dump.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/m_ctrl.h"
#include "input/mobile_joystick.h"
#include "menu/brellin_logo.h"
#include "menu/btn_helper.h"
#include "menu/click_helper.h"
#include "menu/main_menu.h"
#include "menu/menu_keys.h"
#include "menu/parents_corner.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "text/ibrellin_text.h"

namespace vel {
namespace {

constexpr float kSetBack = 50;  // the menu hides items 100 units behind it, where no ray reaches them

const char* ScreenName(ScreenType t) {
  switch (t) {
    case ScreenType::Main:
      return "Main";
    case ScreenType::About:
      return "About";
    case ScreenType::Loading:
      return "Loading";
  }
  return "";
}

// Projects two opposite corners and sorts each axis afterwards, so the result is left, bottom,
// right, top even if the projection swaps them.
nlohmann::json PixelBox(const Camera& cam, const Aabb& b) {
  const Vector3 lo = cam.WorldToScreenPoint({b.min.x, b.min.y, b.min.z});
  const Vector3 hi = cam.WorldToScreenPoint({b.max.x, b.max.y, b.max.z});
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

// Adds an area only when both the owner and its collider are active and enabled. A null owner is
// accepted and skipped, which lets callers pass weak references without checking them first.
void AddCollider(nlohmann::json& out, const Camera& cam, Component* owner, const std::string& kind) {
  if (!owner || !owner->IsActiveAndEnabled()) return;
  BoxCollider* box = owner->GetComponent<BoxCollider>();
  if (!box || !box->IsActiveAndEnabled()) return;
  out.push_back({{"name", owner->name()}, {"kind", kind}, {"box", PixelBox(cam, box->Bounds())}});
}

}  // namespace

nlohmann::json MenuDump() {
  MainMenu* menu = MCtrl::mainMenu.Get();
  if (!menu) return nullptr;
  nlohmann::json out = {{"active", menu->gameObject()->ActiveInHierarchy()},
                        {"screen", ScreenName(menu->screenType)},
                        {"continueMode", menu->isContinueMode}};
  MenuKeys* keys = menu->keys.Get();
  const BtnHelper* focused = keys ? keys->Focused() : nullptr;
  out["focused"] = focused ? nlohmann::json(focused->name()) : nlohmann::json();
  out["exitHold"] = keys ? keys->ExitHold() : 0.0f;
  Sprite* logoSprite = menu->brellinSpr.Get();
  BrellinLogo* logo = logoSprite ? logoSprite->GetComponent<BrellinLogo>() : nullptr;
  out["logoHold"] = logo ? logo->HoldProgress() : 0.0f;
  nlohmann::json labels = nlohmann::json::array();
  // Buttons that are gone or have no text are skipped. The line count is inferred from height:
  // with a label size of 40, a preferred height above 60 counts as two lines and anything up to 60
  // as one.
  for (auto& ref : menu->menuButtons)
    if (BtnHelper* b = ref.Get(); b && b->tm)
      labels.push_back({{"name", b->name()},
                        {"size", b->LabelSize()},
                        {"width", b->tm->GetPreferredWidth()},
                        {"lines", b->tm->GetPreferredHeight() > 1.5f * b->LabelSize() ? 2 : 1},
                        {"room", b->tm->GetTextContainerSize().x}});
  out["titleLabels"] = labels;

  nlohmann::json areas = nlohmann::json::array();
  Camera* cam = MCtrl::f_camera.Get();
  if (cam && menu->gameObject()->ActiveInHierarchy()) {
    const float menuZ = menu->transform()->Position().z;
    // Half the hiding distance separates the two cases: an item at the menu's own depth gives 0
    // and is kept, one moved 100 units back gives 100 and is dropped. Hidden items may still be
    // active, so the active check in AddCollider would not exclude them.
    auto inFront = [&](Component* c) { return c->transform()->Position().z - menuZ < kSetBack; };
    for (BtnHelper* b : menu->gameObject()->GetComponentsInChildren<BtnHelper>())
      if (inFront(b)) AddCollider(areas, *cam, b, "button");
    if (logo && inFront(logo)) AddCollider(areas, *cam, logo, "logo");
    for (ParentsCorner* c : menu->gameObject()->GetComponentsInChildren<ParentsCorner>())
      if (inFront(c)) AddCollider(areas, *cam, c, "corner");
  } else if (cam) {
    if (MobileJoystick* joy = MCtrl::mobileJoystick.Get(); joy && joy->IsActiveAndEnabled()) {
      // The joystick keeps its areas in top-left pixels.
      const float h = static_cast<float>(Screen::Height());
      // The vertical axis is turned over, so the bottom edge comes from yMax. On a 720 pixel high
      // screen, an area from y 500 to 700 becomes 20 to 220.
      for (const auto& [name, r] :
           {std::pair{"stick", joy->moveTouch.defaultArea}, std::pair{"jump", joy->jumpTouch.defaultArea}})
        areas.push_back(
            {{"name", name}, {"kind", "joystick"}, {"box", {r.x, h - r.yMax(), r.xMax(), h - r.y}}});
    }
    if (World* w = menu->world()) {
      for (ClickHelper* c : w->FindObjectsOfType<ClickHelper>()) AddCollider(areas, *cam, c, "panel");
    }
    // Entries in this list can refer to buttons that no longer exist; Get then gives null and
    // AddCollider skips them.
    for (auto& ref : BtnHelper::btnsList) AddCollider(areas, *cam, ref.Get(), "touch list");
  }
  out["touchAreas"] = areas;
  return out;
}

}  // namespace vel
