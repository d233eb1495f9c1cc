#pragma once
// What a character asks of its sprite and sprite animator, and the one switch of a module that has not
// landed yet (the follow camera's debug mode; unbound it reads false).
#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/core/object.h"

namespace vel {

class GameObject;
class Sprite;
class SpriteAnimator;

struct MotionLinks {
  // FollowCamera::isDebugMode.
  static inline std::function<bool()> isCameraDebugMode;
  static bool IsCameraDebugMode() { return isCameraDebugMode && isCameraDebugMode(); }
};

// The character's sprite and animator (either may be absent) and what it last asked of them, kept
// also without them so tests and the headless dump can read it.
struct SpriteLook {
  Ref<Sprite> sprite;
  Ref<SpriteAnimator> animator;
  Vector3 scale{1.0f};
  Color color{1, 1, 1, 1};
  bool playing = false;
  float fps = 0;
  std::string clip;  // the animator's current clip ("" without an animator)

  void Find(GameObject* go);  // the sprite and animator on this object
  void SetColor(Color c);
  void SetScale(Vector3 s);
  void Play();  // the current clip
  void Stop();
  void SetFps(float f);
  // Switches the animator to another clip of its collection, showing the clip's first frame; it goes
  // on playing when it was playing. The same clip again changes nothing.
  void SetClip(const std::string& name);
};

}  // namespace vel
