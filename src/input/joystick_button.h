#pragma once
// One on-screen control of the joystick (the stick or the jump button): the screen area where a new
// touch grabs it and the touch that holds it. Areas and touchOffset are in top-left pixel
// coordinates (y counted down from the top); currentTouchPos is in screen pixels (origin bottom left).
#include "platform/base/math.h"

namespace vel {

class Renderer;

struct JoystickButton {
  Rect defaultArea;
  Vector2 touchOffset{0.0f};
  Vector2 currentTouchPos{0.0f};
  int touchID = -1;  // -1: free, and also the mouse
  bool isActive = false;
  bool gliding = false;  // let go and on its way back to rest; it stays held until it gets there

  // Half-open, so the stick's and the jump button's areas, which share an edge, never both hold a point.
  bool AreaContains(Vector2 point) const;
  bool IsFree() const { return !isActive; }
  bool IsHeldBy(int id) const { return isActive && touchID == id; }
  void Grab(Vector2 point, int id);
  void Free();
};

// The fades of a control's visual (its renderer's colour alpha). A null renderer does nothing.
namespace JoystickFades {
// Ends the renderer's running fades, then fades to `alpha`.
void FadeAfterKill(Renderer* renderer, float alpha, float duration);
// The hint: to `alpha` over 1 s and back, twice (4 yoyo cycles), then to 0.2 over 0.5 s.
void Pulse(Renderer* renderer, float alpha);
}  // namespace JoystickFades

}  // namespace vel
