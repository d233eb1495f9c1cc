#pragma once
// One tween's state, kept in a slot of the manager's pool. Internal to the tween library.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace vel {

class Transform;

enum class TweenKind : uint8_t {
  Position,       // world position, the axes in `axes`
  LocalPosition,  // local position, the axes in `axes`
  Euler,          // world Euler angles, each axis the short way round
  LocalEuler,     // local Euler angles, each axis the short way round
  Rotation,       // world rotation, spherical interpolation
  LocalRotation,  // local rotation, spherical interpolation
  Value,          // up to four floats through a getter and a setter
};

enum class TweenState : uint8_t { Free, Live, Dead };

struct TweenRecord {
  static constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

  uint32_t generation = 0;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Value;
  uint8_t axes = kAllAxes;
  bool started = false;  // start value read
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1: endless
  int cyclesDone = 0;
  float duration = 0;
  float delay = 0;
  double clock = 0;        // game time since the tween's first step, delay included
  int64_t bornFrame = -1;  // the frame it was created in
  // Physics steps run before the frame's tween phase, so a tween started in one has that frame's
  // time behind it; one started in a frame or late-frame call keeps its start value in that frame.
  bool bornInPhysicsStep = false;

  // What Kill(target) matches, and the liveness record of the object behind it (none: never dies).
  const void* key = nullptr;
  std::shared_ptr<ObjectControl> life;
  bool hasLife = false;

  Transform* transform = nullptr;
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  glm::vec4 from{0.0f};  // read at the start
  glm::vec4 to{0.0f};    // quaternions as (x, y, z, w)

  std::function<void()> onComplete;
  std::function<void()> onLoop;
  std::function<void()> onUpdate;

  bool TargetAlive() const { return !hasLife || (life && life->object && !life->object->IsDestroyed()); }
};

}  // namespace vel
