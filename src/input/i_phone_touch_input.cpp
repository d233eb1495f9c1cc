/*
 * Rebuilds the record from nothing each frame. The touches are read in list order and share one
 * record, so the last one in a side region decides x, while a jump from one is kept.
 */
#include "input/i_phone_touch_input.h"

#include "platform/core/input.h"

namespace vel {

void IPhoneTouchInput::OnFrame() {
  jumpButtonHeld = false;
  jumpButtonDown = false;
  x = 0;
  y = 0;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Stationary) continue;
    if (touch.position.x < 0.33f * width) x = -1;
    if (touch.position.x > 0.66f * width) x = 1;
    if (touch.position.y > 0.33f * height) {
      jumpButtonDown = true;
      jumpButtonHeld = true;
    }
  }
}

}  // namespace vel
