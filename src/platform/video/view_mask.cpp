/*
 * Keeps a rectangle registered with RenderSystem while enabled and computes its world bounds and
 * depth from the current fields. Rebuild fits the box collider to it, and must be called again
 * after those fields change.
 */
#include "platform/video/view_mask.h"

#include "platform/core/box_collider.h"
#include "platform/video/render_system.h"

namespace vel {

void ViewMask::Fields(FieldTable<ViewMask>& t) {
  t.Add("size", &ViewMask::size);
  t.Add("depth", &ViewMask::depth);
  t.Add("anchor", &ViewMask::anchor);
}

void ViewMask::Rebuild() {
  if (auto* box = GetComponent<BoxCollider>()) {
    Vector2 off = AnchorOffset(anchor, size);
    // With size 4 x 2 and an offset of (2, 1) the rectangle runs from (-2, -1) to (2, 1), so the
    // center is (0, 0).
    box->center = {size.x / 2 - off.x, size.y / 2 - off.y, -depth};
    box->size = {size.x, size.y, 0};
    box->Refresh();
  }
}

Rect ViewMask::WorldRect() const {
  Vector2 off = AnchorOffset(anchor, size);
  Transform* t = transform();
  Vector3 a = t->TransformPoint({-off.x, -off.y, 0});
  Vector3 b = t->TransformPoint({size.x - off.x, size.y - off.y, 0});
  // A negative scale swaps the corners; min and max keep width and height from going negative.
  Vector2 lo = glm::min(Vector2(a), Vector2(b)), hi = glm::max(Vector2(a), Vector2(b));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float ViewMask::MaskDepth() const { return transform()->Position().z - depth; }

void ViewMask::OnCreate() { Rebuild(); }
void ViewMask::OnEnable() { RenderSystem::AddMask(this); }
void ViewMask::OnDisable() { RenderSystem::RemoveMask(this); }
void ViewMask::OnDestroy() { RenderSystem::RemoveMask(this); }

}  // namespace vel
