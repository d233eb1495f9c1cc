/*
 * Tracks which touch holds a control and runs the fades of its visual. The grab state and the
 * fades don't touch each other, so callers pair them.
 */
#include "input/joystick_button.h"

#include "platform/tween/tweens.h"
#include "platform/video/renderable.h"

namespace vel {

bool JoystickButton::AreaContains(Vector2 p) const {
  return p.x >= defaultArea.x && p.x < defaultArea.xMax() && p.y >= defaultArea.y && p.y < defaultArea.yMax();
}

void JoystickButton::Grab(Vector2 point, int id) {
  isActive = true;
  touchOffset = point;
  currentTouchPos = point;
  touchID = id;
  gliding = false;
}

void JoystickButton::Free() {
  isActive = false;
  touchOffset = {0, 0};
  // The mouse uses -1 too, so isActive is what tells a free control from one the mouse holds.
  touchID = -1;
  gliding = false;
}

namespace JoystickFades {
namespace {
Tween FadeTo(Renderer* r, float alpha, float duration) {
  return Tweens::Fade(
      r, [r] { return r->GetAlpha(); }, [r](float a) { r->SetAlpha(a); }, alpha, duration);
}
}  // namespace

void FadeAfterKill(Renderer* renderer, float alpha, float duration) {
  if (!renderer) return;
  Tweens::Kill(renderer);
  FadeTo(renderer, alpha, duration);
}

void Pulse(Renderer* renderer, float alpha) {
  if (!renderer) return;
  // The last fade starts about 4 s later, when the renderer may be gone, hence the Ref.
  Ref<Renderer> target(renderer);
  FadeTo(renderer, alpha, 1).SetEase(Ease::InOutQuad).SetLoops(4, LoopType::Yoyo).OnComplete([target] {
    if (Renderer* r = target.Get()) FadeTo(r, 0.2f, 0.5f);
  });
}
}  // namespace JoystickFades

}  // namespace vel
