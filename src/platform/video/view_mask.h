#pragma once
// An invisible rectangle that hides whatever lies behind it in depth (at a larger world z) inside it.
// Text and sprites scrolling behind a mask are cut at its edges.
#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/video/sprite.h"

namespace vel {

class ViewMask : public Component {
 public:
  Vector2 size{1, 1};  // world units
  float depth = 0;     // the mask's plane lies this far in front of the object (toward the camera)
  SpriteAnchor anchor = SpriteAnchor::MiddleCenter;

  static void Fields(FieldTable<ViewMask>& t);

  // Applies size and anchor: the object's box collider, when it has one, is fitted to the rectangle.
  void Rebuild();
  // The hidden rectangle in world units and the plane's z.
  Rect WorldRect() const;
  float MaskDepth() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace vel
