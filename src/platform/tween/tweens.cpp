/*
 * Turns calls such as Move or Fade into a filled TweenRecord and hands it to the TweenManager of
 * the target's world. Transform calls meet in TransformTween, which describes the work by kind,
 * axis mask and goal; the others wrap their accessors as vec4 functions and meet in ValueTween.
 * Both end in Start, which gives an empty handle when there is no world. The record carries the
 * target's address as its key, and Kill and IsTweening search by that address. Nothing is stored
 * here between calls.
 */
#include "platform/tween/tweens.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace vel::Tweens {
namespace {

World* WorldOf(const Transform* t) {
  if (t && t->gameObject() && t->gameObject()->world()) return t->gameObject()->world();
  return World::Current();
}

// A dynamic_cast of null gives null, so a null target falls through both tests to the current
// world, as does an object that has no world yet.
World* WorldOf(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o); g && g->world()) return g->world();
  if (auto* c = dynamic_cast<const Component*>(o); c && c->world()) return c->world();
  return World::Current();
}

// NaN fails the first comparison, but infinity passes it and so needs its own test. 0 and 0.5 come
// back unchanged; -1, NaN and infinity become 0 with a warning, and the tween is still made.
float CheckedDuration(const char* what, float duration) {
  if (duration >= 0 && !std::isinf(duration)) return duration;
  Log::Warning(std::string("Tweens::") + what + ": duration " + std::to_string(duration) +
               " is not a usable number of seconds; using 0");
  return 0;
}

// The record must be complete by now, because Add starts it. For makes the world's manager if this
// is its first tween.
Tween Start(const char* what, World* world, TweenRecord&& r) {
  if (!world) {
    Log::Warning(std::string("Tweens::") + what + ": no world is running; nothing is tweened");
    return {};
  }
  return TweenManager::For(*world)->Add(std::move(r));
}

Tween TransformTween(const char* what, Transform* t, TweenKind kind, uint8_t axes, glm::vec4 to,
                     float duration) {
  // Tested before the duration, so a call with both a null transform and a bad duration logs only
  // this warning.
  if (!t) {
    Log::Warning(std::string("Tweens::") + what + ": no transform given; nothing is tweened");
    return {};
  }
  TweenRecord r;
  r.kind = kind;
  r.axes = axes;
  r.transform = t;
  r.to = to;
  r.duration = CheckedDuration(what, duration);
  r.key = t;
  // The key is the transform, but liveness is taken from its game object. Without one, hasLife
  // stays false and TargetAlive keeps answering true.
  if (GameObject* g = t->gameObject()) {
    r.life = g->Control();
    r.hasLife = true;
  }
  return Start(what, WorldOf(t), std::move(r));
}

// The fourth component is padding: a position needs three, but the record holds its goal as a vec4
// for the sake of quaternions and colours.
Tween MoveTween(const char* what, Transform* t, bool local, uint8_t axes, Vector3 to, float duration) {
  return TransformTween(what, t, local ? TweenKind::LocalPosition : TweenKind::Position, axes,
                        glm::vec4(to, 0.0f), duration);
}

Tween ValueTween(const char* what, Object* target, std::function<glm::vec4()> get,
                 std::function<void(const glm::vec4&)> set, glm::vec4 to, float duration) {
  TweenRecord r;
  r.kind = TweenKind::Value;
  r.get = std::move(get);
  r.set = std::move(set);
  r.to = to;
  r.duration = CheckedDuration(what, duration);
  // A null target leaves the key null and hasLife false, so the tween is never taken for one whose
  // target died. With a target, hasLife is set even if the control record were null, which
  // TargetAlive would read as dead.
  if (target) {
    r.key = target;
    r.life = target->Control();
    r.hasLife = true;
  }
  return Start(what, WorldOf(target), std::move(r));
}

// Callers must ask this before wrapping their accessors: the wrapping lambdas are never empty
// themselves, so a missing function would go unnoticed until a step called it.
bool Accessors(const char* what, bool haveGet, bool haveSet) {
  if (haveGet && haveSet) return true;
  Log::Warning(std::string("Tweens::") + what + ": a getter and a setter are needed; nothing is tweened");
  return false;
}

// Pack and Unpack must agree on the channel order, red in x through to alpha in w, since the goal,
// the start value and each step pass through them.
glm::vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

constexpr uint8_t kX = TweenRecord::kAxisX, kY = TweenRecord::kAxisY, kZ = TweenRecord::kAxisZ,
                  kAll = TweenRecord::kAllAxes;

}  // namespace

Tween Move(Transform* t, Vector3 to, float d) { return MoveTween("Move", t, false, kAll, to, d); }
// The zeros only fill the vector. The mask kX names the axis that counts, so MoveX to 3 passes {3,
// 0, 0} without asking for y or z to become 0.
Tween MoveX(Transform* t, float to, float d) { return MoveTween("MoveX", t, false, kX, {to, 0, 0}, d); }
Tween MoveY(Transform* t, float to, float d) { return MoveTween("MoveY", t, false, kY, {0, to, 0}, d); }
Tween MoveZ(Transform* t, float to, float d) { return MoveTween("MoveZ", t, false, kZ, {0, 0, to}, d); }
Tween MoveLocal(Transform* t, Vector3 to, float d) { return MoveTween("MoveLocal", t, true, kAll, to, d); }
Tween MoveLocalX(Transform* t, float to, float d) {
  return MoveTween("MoveLocalX", t, true, kX, {to, 0, 0}, d);
}
Tween MoveLocalY(Transform* t, float to, float d) {
  return MoveTween("MoveLocalY", t, true, kY, {0, to, 0}, d);
}
Tween MoveLocalZ(Transform* t, float to, float d) {
  return MoveTween("MoveLocalZ", t, true, kZ, {0, 0, to}, d);
}

Tween Rotate(Transform* t, Vector3 euler, float d) {
  return TransformTween("Rotate", t, TweenKind::Euler, kAll, glm::vec4(euler, 0.0f), d);
}
// Components are placed by name as (x, y, z, w), the layout the record documents for quaternions,
// so this does not depend on how the quaternion type orders them itself.
Tween Rotate(Transform* t, Quaternion to, float d) {
  return TransformTween("Rotate", t, TweenKind::Rotation, kAll, {to.x, to.y, to.z, to.w}, d);
}
Tween RotateLocal(Transform* t, Vector3 euler, float d) {
  return TransformTween("RotateLocal", t, TweenKind::LocalEuler, kAll, glm::vec4(euler, 0.0f), d);
}
Tween RotateLocal(Transform* t, Quaternion to, float d) {
  return TransformTween("RotateLocal", t, TweenKind::LocalRotation, kAll, {to.x, to.y, to.z, to.w}, d);
}

Tween Fade(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  if (!Accessors("Fade", bool(get), bool(set))) return {};
  return ValueTween(
      "Fade", target, [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); },
      [set = std::move(set)](const glm::vec4& v) { set(v.x); }, {to, 0, 0, 0}, d);
}

Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
  if (!Accessors("Fade", bool(get), bool(set))) return {};
  // Only the alpha is tweened; the colour is read again on every step so a tint change survives.
  auto getter = [get] { return glm::vec4(get().a, 0, 0, 0); };
  // The getter is copied into both lambdas, because the setter needs it too. If the colour turns
  // from white to red midway, a step at alpha 0.5 reads red, changes only its alpha and writes red
  // back.
  auto setter = [get, set = std::move(set)](const glm::vec4& v) {
    Color c = get();
    c.a = v.x;
    set(c);
  };
  return ValueTween("Fade", target, std::move(getter), std::move(setter), {alpha, 0, 0, 0}, d);
}

// Unlike the colour form of Fade, each step writes four channels computed from the start value and
// the goal, so a tint set elsewhere meanwhile is overwritten.
Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
  if (!Accessors("ColorTo", bool(get), bool(set))) return {};
  return ValueTween(
      "ColorTo", target, [get = std::move(get)] { return Pack(get()); },
      [set = std::move(set)](const glm::vec4& v) { set(Unpack(v)); }, Pack(to), d);
}

Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  if (!Accessors("To", bool(get), bool(set))) return {};
  return ValueTween(
      "To", target, [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); },
      [set = std::move(set)](const glm::vec4& v) { set(v.x); }, {to, 0, 0, 0}, d);
}

Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
         float d) {
  if (!Accessors("To", bool(get), bool(set))) return {};
  // The two spare components are padded with 0 on the way in and dropped again by the Vector2
  // conversion before the caller's setter sees the value.
  return ValueTween(
      "To", target, [get = std::move(get)] { return glm::vec4(get(), 0, 0); },
      [set = std::move(set)](const glm::vec4& v) { set(Vector2(v)); }, glm::vec4(to, 0, 0), d);
}

Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
         float d) {
  if (!Accessors("To", bool(get), bool(set))) return {};
  return ValueTween(
      "To", target, [get = std::move(get)] { return glm::vec4(get(), 0); },
      [set = std::move(set)](const glm::vec4& v) { set(Vector3(v)); }, glm::vec4(to, 0), d);
}

void Kill(const Transform* target, bool complete) { TweenManager::KillEverywhere(target, complete); }
// The search compares plain addresses, so the pointer type matters: ValueTween stored an Object
// pointer as the key, and converting from the same type here yields the same address even for a
// class with several bases.
void Kill(const Object* target, bool complete) { TweenManager::KillEverywhere(target, complete); }
bool IsTweening(const Transform* target) { return TweenManager::TweeningAnywhere(target); }
bool IsTweening(const Object* target) { return TweenManager::TweeningAnywhere(target); }

}  // namespace vel::Tweens
