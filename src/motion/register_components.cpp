/*
 * Enters the character input, controller, platform, animation, collider and settings types into
 * the one shared ComponentRegistry, through a single function that keeps no state of its own.
 */
#include "motion/register_components.h"

#include "body/character_settings.h"
#include "friends/friends_character_controller.h"
#include "input/raycast_character_input.h"
#include "motion/contact_components.h"
#include "motion/model_animation.h"
#include "motion/model_animator.h"
#include "motion/platform.h"
#include "motion/raycast_character_controller.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterMotionComponents() {
  auto& r = ComponentRegistry::Instance();
  // A further type needs its own Add line plus the include of its header.
  r.Add<RaycastCharacterInput>();
  r.Add<RaycastCharacterController>();
  r.Add<Platform>();
  r.Add<UpAndDownPlatform>();
  r.Add<SlidingPlatform>();
  r.Add<SlipperyPlatform>();
  r.Add<TopStepPlatform>();
  r.Add<ModelAnimation>();
  r.Add<ModelAnimator>();
  r.Add<ParentContactRelay>();
  r.Add<TestCollider>();
  r.Add<SkinCollider>();
  r.Add<CharacterSettings>();
  r.Add<FriendsCharacterController>();
}

}  // namespace vel
