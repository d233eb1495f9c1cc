/*
 * Times a hold and draws its progress as a ring. HoldGesture creates an object with a HoldRing in
 * Begin, passes it the elapsed share in Frame and destroys it in Cancel. Begin comes first, then
 * Frame once per frame until it returns true or the hold is dropped. The ring is drawn as short
 * quads along an ellipse, in one colour up to the progress and in the track colour beyond it.
 */
#include "menu/hold_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/m_ctrl.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/draw_list.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr float kRingDepth = -0.2f;  // just in front of the button's label

}  // namespace

void HoldRing::SetShape(Vector2 r, float width) {
  radii = r;
  thickness = width;
  BoundsChanged();
}

void HoldRing::SetProgress(float p) { progress = std::clamp(p, 0.0f, 1.0f); }

Rect HoldRing::WorldBounds() {
  // The stroke is centred on the radii, so half of it lies outside them. Min and abs below keep
  // the width and height positive when the transform mirrors.
  const Vector2 outer = radii + Vector2(thickness / 2);
  const Vector3 a = transform()->TransformPoint({-outer.x, -outer.y, 0});
  const Vector3 b = transform()->TransformPoint({outer.x, outer.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void HoldRing::Draw(DrawList& list) {
  Texture* white = TextureCache::FromPixels(kWhite, 0, 1, 1, kWhite, 1);
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  Transform* t = transform();
  // A point on the ellipse at `angle` (0 at the top, growing clockwise), `out` along the radius.
  auto at = [&](float angle, float out) {
    const Vector2 r = radii + Vector2(out);
    const Vector3 w = t->TransformPoint({r.x * std::sin(angle), r.y * std::cos(angle), 0});
    return Vector2(w.x, w.y);
  };
  const float step = 2 * std::numbers::pi_v<float> / kSegments;
  auto segment = [&](float a0, float a1, Color c) {
    const Vector2 corners[4] = {at(a0, -thickness / 2), at(a0, thickness / 2), at(a1, thickness / 2),
                                at(a1, -thickness / 2)};
    list.AddQuad(white, corners, uv, ToColor32(c));
  };
  // With filled at 10.25, segments 0 to 9 are whole, segment 10 is split a quarter of the way
  // along, and the rest stay track.
  const float filled = progress * kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = i * step;
    if (i + 1 <= filled) {
      segment(a0, a0 + step, color);
    } else if (i < filled) {  // the growing tip
      const float part = filled - i;
      segment(a0, a0 + step * part, color);
      segment(a0 + step * part, a0 + step, track);
    } else {
      segment(a0, a0 + step, track);
    }
  }
}

void HoldGesture::Begin(Transform* parent, Vector3 centre, Vector2 size) {
  // Ends any earlier hold first, so its ring is not left behind when ring_ is overwritten.
  Cancel();
  active_ = true;
  held_ = 0;
  // Without a parent the hold is still timed, just without a ring.
  if (!parent) return;
  GameObject* go = parent->gameObject()->world()->CreateObject("HoldRing", parent);
  go->transform()->SetLocalPosition({centre.x, centre.y, centre.z + kRingDepth});
  auto* ring = go->AddComponent<HoldRing>();
  ring->color = MCtrl::selColor;
  // Round the box's corners: an ellipse through them, with a little room.
  const float width = 0.12f * std::min(size.x, size.y);
  // A 4 by 2 box gives width 0.24 and radii 2.48 and 1.36.
  ring->SetShape({size.x / 2 * 1.12f + width, size.y / 2 * 1.12f + width}, width);
  ring_ = go;
}

bool HoldGesture::Frame(bool stillHeld, float dt) {
  if (!active_) return false;
  if (!stillHeld) {
    Cancel();
    return false;
  }
  held_ += dt;
  if (GameObject* go = ring_.Get())
    if (auto* ring = go->GetComponent<HoldRing>()) ring->SetProgress(held_ / kSeconds);
  if (held_ < kSeconds) return false;
  // Cancel makes the gesture inactive, so a completed hold reports true once.
  Cancel();
  return true;
}

void HoldGesture::Cancel() {
  active_ = false;
  held_ = 0;
  if (GameObject* go = ring_.Get()) go->world()->Destroy(go);
  ring_ = nullptr;
}

}  // namespace vel
