/*
 * Fits the HUD and background pictures to a view whose centre is the local origin. Both functions
 * measure a sprite's scaled bounds and subtract the edge's offset from the pivot, so that edges,
 * not pivots, land on the wanted lines. Depth is left as it was.
 */
#include "camera/screen_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

// A panel's box in its parent's units, relative to the panel's own position.
Rect BoxInParent(Transform* t) {
  const Sprite* s = t ? t->gameObject()->GetComponent<Sprite>() : nullptr;
  if (!s) return {};
  const Rect b = s->Sprite::LocalBounds();
  const Vector3 k = s->GetScale() * t->LocalScale();
  return {b.x * k.x, b.y * k.y, b.width * k.x, b.height * k.y};
}

void PlaceAt(Transform* t, float x, float y) {
  const Vector3 p = t->LocalPosition();
  t->SetLocalPosition({x, y, p.z});
}

}  // namespace

void LayOutHud(Transform* menu, Vector2 view, float padding) {
  if (!menu || !(view.x > 0) || !(view.y > 0)) return;
  // Never enlarges the HUD. A view 20 wide gives k = 0.625, and dividing by k below puts the left
  // edge at -16 in menu units, which shows as -10.
  const float k = std::min(1.0f, view.x / kHudDesignWidth);
  const Vector3 s = menu->LocalScale();
  menu->SetLocalScale({k, k, s.z});
  // In the menu's own units from here on.
  const float left = -view.x / 2 / k, right = view.x / 2 / k, top = view.y / 2 / k, pad = padding / k;
  float x = left + pad;
  for (const char* name : {"Heart", "Score"}) {
    Transform* panel = menu->Find(name);
    if (!panel) continue;
    const Rect b = BoxInParent(panel);
    PlaceAt(panel, x - b.x, top - pad - b.yMax());
    // Advances only past panels that exist, so without "Heart" the "Score" panel takes the corner.
    x += b.width + pad;
  }
  if (Transform* inventory = menu->Find("Inventory")) {
    const Rect b = BoxInParent(inventory);
    PlaceAt(inventory, right - pad - b.xMax(), top - pad - b.yMax());
  }
}

void CoverView(Transform* background, Vector2 view, float minWidth, float minHeight, float bottomOffset) {
  const Sprite* s = background ? background->gameObject()->GetComponent<Sprite>() : nullptr;
  if (!s) return;
  const Rect b = s->LocalBounds();
  const Vector3 own = s->GetScale();
  const float w = b.width * own.x, h = b.height * own.y;
  if (!(w > 0) || !(h > 0)) return;
  const Vector3 was = background->LocalScale();
  // The larger ratio covers both directions without distortion: a 10 by 5 picture that must reach
  // 20.8 by 9 gets max(2.08, 1.8) = 2.08. The small floor keeps the scale above zero when both
  // minimums are zero or less.
  const float k = std::max({minWidth / w, minHeight / h, 1e-3f});
  background->SetLocalScale({k, k, was.z});
  PlaceAt(background, 0, -view.y / 2 + bottomOffset - b.y * own.y * k);
}

}  // namespace vel
