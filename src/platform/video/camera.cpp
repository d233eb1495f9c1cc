/*
 * Keeps a list of enabled cameras and converts between screen pixels and world units. Cameras join
 * and leave the list through OnEnable and OnDisable, and Main picks from it. The conversions all
 * rest on ViewRect, which uses the camera's position but not its rotation.
 */
#include "platform/video/camera.h"

#include <algorithm>

#include "platform/core/input.h"

namespace vel {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

void Camera::Fields(FieldTable<Camera>& t) {
  t.Add("orthographicSize", &Camera::orthographicSize);
  t.Add("depth", &Camera::depth);
  t.Add("backgroundColor", &Camera::backgroundColor);
  t.Add("clear", &Camera::clear);
  t.Add("cullingMask", &Camera::cullingMask);
}

// This is the live list, so enabling or disabling a camera while looping over it can invalidate
// the loop's iterators.
const std::vector<Camera*>& Camera::All() { return Cameras(); }

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  auto& v = Cameras();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

// Does nothing when the camera is not listed, which matters because OnDestroy calls it too,
// possibly after an earlier disable.
void Camera::OnDisable() {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

float Camera::Aspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// With size 5 on a 1920 by 1080 screen the height is 10 and the width about 17.78, so a camera at
// the origin sees x from -8.89 and y from -5.
Rect Camera::ViewRect() const {
  Vector3 p = transform()->Position();
  float h = 2 * orthographicSize, w = h * Aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixel) const {
  Rect v = ViewRect();
  return {v.x + pixel.x / Screen::Width() * v.width, v.y + pixel.y / Screen::Height() * v.height,
          transform()->Position().z + pixel.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect v = ViewRect();
  return {(world.x - v.x) / v.width * Screen::Width(), (world.y - v.y) / v.height * Screen::Height(),
          world.z - transform()->Position().z};
}

// The origin lies in the camera's own z plane (pixel z is 0), and the direction is the same for
// each pixel because the view is orthographic.
Ray Camera::ScreenPointToRay(Vector2 pixel) const {
  Vector3 p = ScreenToWorldPoint({pixel.x, pixel.y, 0});
  return {p, {0, 0, 1}};
}

}  // namespace vel
