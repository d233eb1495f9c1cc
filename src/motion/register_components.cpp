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
  r.Add<RaycastCharacterInput>("RaycastCharacterInput");
  r.Add<RaycastCharacterController>("RaycastCharacterController");
  r.Add<Platform>("Platform");
  r.Add<UpAndDownPlatform>("UpAndDownPlatform");
  r.Add<SlidingPlatform>("SlidingPlatform");
  r.Add<SlipperyPlatform>("SlipperyPlatform");
  r.Add<TopStepPlatform>("TopStepPlatform");
  r.Add<ModelAnimation>("ModelAnimation");
  r.Add<ModelAnimator>("ModelAnimator");
  r.Add<ParentContactRelay>("ParentContactRelay");
  r.Add<TestCollider>("TestCollider");
  r.Add<SkinCollider>("SkinCollider");
  r.Add<CharacterSettings>("CharacterSettings");
  r.Add<FriendsCharacterController>("FriendsCharacterController");
}

}  // namespace vel
