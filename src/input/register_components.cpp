#include "input/register_components.h"

#include "input/i_phone_touch_input.h"
#include "input/jump_button.h"
#include "input/mobile_joystick.h"
#include "input/simple_character_input.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterInputComponents() {
  auto& r = ComponentRegistry::Instance();
  // RaycastCharacterInput itself is registered with the motion types.
  r.Add<IPhoneTouchInput>();
  r.Add<SimpleCharacterInput>();
  r.Add<MobileJoystick>();
  r.Add<JumpButton>();
}

}  // namespace vel
