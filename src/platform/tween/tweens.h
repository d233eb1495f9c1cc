#pragma once
// Starting tweens. Each call starts one tween on the world its target lives in (or the current
// world) and returns its handle for further set-up; see tween.h for the fluent calls and
// tween_manager.h for when tweens step.
//
// Defaults: ease kDefaultEase (OutQuad), no delay, one cycle. The start value is read when the
// tween starts, not when it is made. Several tweens may drive the same target; they all run, and
// the one started last writes last in a frame.
//
// Targets: transform tweens belong to the Transform, the others to the Object passed in (a renderer,
// say; it may be null for a plain value). Kill and IsTweening match that exact target. A tween
// whose target is destroyed ends quietly at its next step: no callback of it runs any more.
//
// Bad arguments (no transform, no getter or setter, a negative or non-number duration) log one
// warning; a missing target or accessor gives a handle to no tween.
#include <functional>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace vel {

class Transform;

namespace Tweens {

// Moves the world position, or one of its axes (the other two are left as they are each step).
Tween Move(Transform* target, Vector3 to, float duration);
Tween MoveX(Transform* target, float to, float duration);
Tween MoveY(Transform* target, float to, float duration);
Tween MoveZ(Transform* target, float to, float duration);

// The same on the local position.
Tween MoveLocal(Transform* target, Vector3 to, float duration);
Tween MoveLocalX(Transform* target, float to, float duration);
Tween MoveLocalY(Transform* target, float to, float duration);
Tween MoveLocalZ(Transform* target, float to, float duration);

// Rotates to Euler angles in degrees, each axis turning the short way (so 270 is reached as -90),
// or to a rotation by spherical interpolation.
Tween Rotate(Transform* target, Vector3 eulerDegrees, float duration);
Tween Rotate(Transform* target, Quaternion to, float duration);
Tween RotateLocal(Transform* target, Vector3 eulerDegrees, float duration);
Tween RotateLocal(Transform* target, Quaternion to, float duration);

// Fades an alpha, either a plain one or the alpha of a colour (red, green and blue are kept).
Tween Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to,
           float duration);
Tween Fade(Object* target, std::function<Color()> getColor, std::function<void(Color)> setColor, float alpha,
           float duration);
// Animates a whole colour, all four channels.
Tween ColorTo(Object* target, std::function<Color()> getColor, std::function<void(Color)> setColor, Color to,
              float duration);

// Animates any value through a getter and a setter; the setter is called on every step.
Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);
Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
         float duration);
Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float duration);

// Ends every tween of the target. With `complete`, each first jumps to its final value and calls
// its OnComplete; without, nothing is called.
void Kill(const Transform* target, bool complete = false);
void Kill(const Object* target, bool complete = false);
bool IsTweening(const Transform* target);
bool IsTweening(const Object* target);

}  // namespace Tweens
}  // namespace vel
