/*
 * Adds six video component types, cameras, sprites, the animator and the view mask, to the single
 * ComponentRegistry instance, so it must run before they are looked up.
 */
#include "platform/video/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"
#include "platform/video/view_mask.h"

namespace vel {

void RegisterVideoComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<Camera>();
  r.Add<Sprite>();
  r.Add<SlicedSprite>();
  r.Add<ClippedSprite>();
  r.Add<SpriteAnimator>();
  r.Add<ViewMask>();
}

}  // namespace vel
