#pragma once
// The controllers cast their probes through these, so that a benchmark can record the rays one frame
// of motion makes and time them alone. With no recorder set they are the probe's own casts.
#include <cstdint>
#include <vector>

#include "body/raycast_collider.h"

namespace vel {

struct ProbeRay {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f};
  float length = 0;
  uint32_t mask = 0;
};

struct ProbeRecorder {
  static inline std::vector<ProbeRay>* rays = nullptr;
  static void Note(const RaycastCollider& p, uint32_t mask, float length) {
    if (rays && p.transform) rays->push_back({p.Origin(), p.WorldDirection(), length, mask});
  }
};

inline RaycastHit ProbeHit(const RaycastCollider& p, uint32_t mask, float extra = 0) {
  if (ProbeRecorder::rays) ProbeRecorder::Note(p, mask, p.distance + extra);
  return extra == 0 ? p.GetCollision(mask) : p.GetCollision(mask, extra);
}

inline bool ProbeTouches(const RaycastCollider& p, uint32_t mask, float extra) {
  if (ProbeRecorder::rays) ProbeRecorder::Note(p, mask, p.distance + extra);
  return p.IsColliding(mask, extra);
}

}  // namespace vel
