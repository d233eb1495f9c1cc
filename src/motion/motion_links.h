#pragma once
// Calls from the motion into modules that sit above it or land on their own: the health counter, the
// sound effects, the menu, the camera's debug switch, and the sprite toolkit. Each owner binds its
// entry once at start-up; an unbound entry does nothing (and the queries answer false), so the motion
// runs headless and in tests without them.
#include <functional>

#include "platform/core/math.h"

namespace vel {

class GameObject;

struct MotionLinks {
  // HealthHandler::AddPoints.
  static inline std::function<void(int)> addHealth;
  // One-shots of the audio controller's clip_Jump / clip_Water; hasJumpClip tells whether clip_Jump is set.
  static inline std::function<bool()> hasJumpClip;
  static inline std::function<void()> playJumpSound;
  static inline std::function<void()> playWaterSound;
  // MCtrl::mainMenu->Show(true) when a menu exists.
  static inline std::function<void()> showMenuContinue;
  // FollowCamera::isDebugMode.
  static inline std::function<bool()> isCameraDebugMode;

  // The sprite and sprite animator on a character's object.
  static inline std::function<void(GameObject*, Color)> setSpriteColor;
  static inline std::function<void(GameObject*, Vector3)> setSpriteScale;
  static inline std::function<bool(GameObject*)> hasSpriteAnimator;
  static inline std::function<void(GameObject*)> playSpriteAnimation;  // the current clip
  static inline std::function<void(GameObject*)> stopSpriteAnimation;
  static inline std::function<void(GameObject*, float)> setSpriteClipFps;

  static void AddHealth(int count) {
    if (addHealth) addHealth(count);
  }
  static bool HasJumpClip() { return hasJumpClip && hasJumpClip(); }
  static void PlayJumpSound() {
    if (playJumpSound) playJumpSound();
  }
  static void PlayWaterSound() {
    if (playWaterSound) playWaterSound();
  }
  static void ShowMenuContinue() {
    if (showMenuContinue) showMenuContinue();
  }
  static bool IsCameraDebugMode() { return isCameraDebugMode && isCameraDebugMode(); }
};

}  // namespace vel

namespace vel {

// What a character last asked of its sprite and animator; kept even when no sprite toolkit is bound,
// so tests and the headless dump can read it.
struct SpriteLook {
  Vector3 scale{1.0f};
  Color color{1, 1, 1, 1};
  bool playing = false;
  float fps = 0;

  void SetColor(GameObject* go, Color c) {
    color = c;
    if (MotionLinks::setSpriteColor) MotionLinks::setSpriteColor(go, c);
  }
  void SetScale(GameObject* go, Vector3 s) {
    scale = s;
    if (MotionLinks::setSpriteScale) MotionLinks::setSpriteScale(go, s);
  }
  void Play(GameObject* go) {
    playing = true;
    if (MotionLinks::playSpriteAnimation) MotionLinks::playSpriteAnimation(go);
  }
  void Stop(GameObject* go) {
    playing = false;
    if (MotionLinks::stopSpriteAnimation) MotionLinks::stopSpriteAnimation(go);
  }
  void SetFps(GameObject* go, float f) {
    fps = f;
    if (MotionLinks::setSpriteClipFps) MotionLinks::setSpriteClipFps(go, f);
  }
};

}  // namespace vel
