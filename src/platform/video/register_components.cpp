#include "platform/video/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"
#include "platform/video/view_mask.h"

namespace vel {

void RegisterVideoComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<Camera>("Camera");
  r.Add<Sprite>("Sprite");
  r.Add<SlicedSprite>("SlicedSprite");
  r.Add<ClippedSprite>("ClippedSprite");
  r.Add<SpriteAnimator>("SpriteAnimator");
  r.Add<ViewMask>("ViewMask");
}

}  // namespace vel
