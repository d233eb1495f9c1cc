#pragma once
// The exact test of one ray against one box, shared by the world's queries and its tests.
#include "platform/core/math.h"

namespace vel {

// A ray prepared for many box tests: unit direction and its per-axis reciprocal.
struct PreparedRay {
  Vector3 origin{0.f};
  Vector3 direction{0.f};  // unit length
  Vector3 inverse{0.f};    // 1 / direction per axis (unused where direction is 0)
  bool flat[3] = {false, false, false};  // direction is 0 along this axis

  PreparedRay() = default;
  PreparedRay(Vector3 origin, Vector3 unitDirection);
};

// Where the ray enters the closed box, if it does within [0, maxDistance].
// A ray whose origin lies inside the box (strictly, or on a face while pointing outwards or along it
// without crossing another face) does not enter it; one starting on a face and pointing inwards enters
// at distance 0. The normal is the entry face's outward normal; at an edge or corner the first axis
// in x, y, z order wins.
bool RayEntersBox(const PreparedRay& ray, const Aabb& box, float maxDistance, float& distance, Vector3& normal);

}  // namespace vel
