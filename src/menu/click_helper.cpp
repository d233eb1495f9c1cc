/*
 * Opens the menu on a click and refits the panel's box collider each frame, so that it follows
 * changes of scale, camera position and screen size. The fit starts from the box as first seen,
 * not from the last result, so corrections don't add up.
 */
#include "menu/click_helper.h"

#include <algorithm>
#include <cmath>

#include "menu/main_menu.h"
#include "platform/core/box_collider.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"

namespace vel {

void ClickHelper::OnClick() {
  if (MainMenu* menu = MCtrl::mainMenu.Get()) menu->Show(true);
}

void ClickHelper::OnFrame() { FitTouchArea(); }

// Grows the authored box round its centre to the least touch side, then moves it back inside the
// camera's view where it would stick out (the panels sit at the screen's top edge).
void ClickHelper::FitTouchArea() {
  BoxCollider* box = GetComponent<BoxCollider>();
  Camera* cam = MCtrl::f_camera.Get();
  const float side = MainMenu::MinTouchSide();
  if (!box || !cam || side <= 0) return;
  if (!haveAuthored_) {
    haveAuthored_ = true;
    authoredCenter_ = box->center;
    authoredSize_ = box->size;
  }
  const Vector3 s = transform()->LossyScale();
  if (s.x == 0 || s.y == 0) return;
  const float sx = std::abs(s.x), sy = std::abs(s.y);
  Vector3 size = authoredSize_;
  // The side is in world units and the box in local ones: side 1 at scale 0.5 needs a local width
  // of 2.
  size.x = std::max(size.x, side / sx);
  size.y = std::max(size.y, side / sy);
  Vector3 center = authoredCenter_;
  const Vector3 world = transform()->TransformPoint(center);
  const Vector3 view = cam->transform()->Position();
  const float halfW = MCtrl::ScreenWidth / 2, halfH = MCtrl::ScreenHeight / 2;
  const float hx = size.x * sx / 2, hy = size.y * sy / 2;
  float dx = 0, dy = 0;
  // A box reaching 0.3 past the right edge gets dx = -0.3. If both sides stick out, the later left
  // test wins.
  if (world.x + hx > view.x + halfW) dx = view.x + halfW - (world.x + hx);
  if (world.x - hx < view.x - halfW) dx = view.x - halfW - (world.x - hx);
  if (world.y + hy > view.y + halfH) dy = view.y + halfH - (world.y + hy);
  if (world.y - hy < view.y - halfH) dy = view.y - halfH - (world.y - hy);
  // Divided by the signed scale, so the shift keeps its world direction on a mirrored panel.
  center.x += dx / s.x;
  center.y += dy / s.y;
  if (std::abs(center.x - box->center.x) < 1e-4f && std::abs(center.y - box->center.y) < 1e-4f &&
      std::abs(size.x - box->size.x) < 1e-4f && std::abs(size.y - box->size.y) < 1e-4f)
    return;
  box->center = center;
  box->size = size;
  box->Refresh();
}

}  // namespace vel
