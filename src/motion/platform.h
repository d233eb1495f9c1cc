#pragma once
// Level objects that move by themselves or act on the character whose probes touch them.
#include "body/raycast_collider.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class RaycastCharacterController;

class Platform : public Component {
 public:
  Vector3 velocity() const { return velocity_; }
  Transform* myTransform() const { return myTransform_; }

  virtual void DoStart() {}
  virtual void Move();
  virtual void DoUpdate() {}
  virtual void DoAction(const RaycastCollider& /*collider*/, RaycastCharacterController& /*character*/) {}
  virtual bool ParentOnStand() { return false; }
  // A character is caught between this platform and solid ground and cannot give way: `fromAbove`
  // when the platform is the ceiling, false when the character stands on it.
  virtual void DoSqueeze(bool /*fromAbove*/) {}

  void OnFirstFrame() override;
  void OnFrame() override;

 protected:
  void SetVelocity(Vector3 v) { velocity_ = v; }
  float frameTime = 0;

 private:
  Vector3 velocity_{0.0f};
  Transform* myTransform_ = nullptr;
};

// Moves up and down between two heights at a constant speed, snapping to the limit at each turn.
class UpAndDownPlatform : public Platform {
 public:
  float maxHeight = 0;
  float minHeight = 0;
  float speed = 0;  // a negative value only makes it start downward

  static void Fields(FieldTable<UpAndDownPlatform>& t) {
    t.Add("maxHeight", &UpAndDownPlatform::maxHeight);
    t.Add("minHeight", &UpAndDownPlatform::minHeight);
    t.Add("speed", &UpAndDownPlatform::speed);
  }
  void DoStart() override;
  void DoUpdate() override;
  bool ParentOnStand() override { return true; }
  // Turns back rather than press a character into the ground or against a ceiling.
  void DoSqueeze(bool fromAbove) override;
};

// Adds its speed to a character's velocity, at most once a frame, when a feet probe touches it.
class SlidingPlatform : public Platform {
 public:
  Vector2 speed{0.0f};

  static void Fields(FieldTable<SlidingPlatform>& t) { t.Add("speed", &SlidingPlatform::speed); }
  void DoUpdate() override { alreadyAdded = false; }
  void DoAction(const RaycastCollider& collider, RaycastCharacterController& character) override;

 private:
  bool alreadyAdded = false;
};

// Sets a character's drag for the frame, at most once a frame, when a feet probe touches it.
class SlipperyPlatform : public Platform {
 public:
  float drag = 1;

  static void Fields(FieldTable<SlipperyPlatform>& t) { t.Add("drag", &SlipperyPlatform::drag); }
  void DoUpdate() override { alreadyAdded = false; }
  void DoAction(const RaycastCollider& collider, RaycastCharacterController& character) override;

 private:
  bool alreadyAdded = false;
};

// A marker: a character standing on it should be carried.
class TopStepPlatform : public Platform {
 public:
  bool ParentOnStand() override { return true; }
};

}  // namespace vel
