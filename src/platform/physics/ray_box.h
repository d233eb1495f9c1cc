#pragma once
// The exact test of one ray against one box, shared by the world's queries and its tests.
#include <limits>
#include <utility>

#include "platform/base/math.h"

namespace vel {

// A ray prepared for many box tests: unit direction and its per-axis reciprocal.
struct PreparedRay {
  Vector3 origin{0.f};
  Vector3 direction{0.f};                // unit length
  Vector3 inverse{0.f};                  // 1 / direction per axis (unused where direction is 0)
  bool flat[3] = {false, false, false};  // direction is 0 along this axis

  PreparedRay() = default;
  PreparedRay(Vector3 origin, Vector3 unitDirection);
};

// Where the ray enters the closed box, if it does within [0, maxDistance].
// A ray whose origin lies inside the box (strictly, or on a face while pointing outwards or along it
// without crossing another face) does not enter it; one starting on a face and pointing inwards enters
// at distance 0. The normal is the entry face's outward normal; at an edge or corner the first axis
// in x, y, z order wins.
bool RayEntersBox(const PreparedRay& ray, const Aabb& box, float maxDistance, float& distance,
                  Vector3& normal);

// A quick look at x and y alone: false only where RayEntersBox surely fails for a box with these x-y
// bounds (the same arithmetic, so it never rejects a box that would be hit).
inline bool RayMayCrossXY(const PreparedRay& ray, float x0, float y0, float x1, float y1, float maxDistance) {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  const float lo[2] = {x0, y0}, hi[2] = {x1, y1};
  for (int a = 0; a < 2; ++a) {
    const float o = ray.origin[a];
    if (ray.flat[a]) {
      if (!(o >= lo[a] && o <= hi[a])) return false;
      continue;
    }
    float near = (lo[a] - o) * ray.inverse[a];
    float far = (hi[a] - o) * ray.inverse[a];
    if (ray.inverse[a] < 0.f) std::swap(near, far);
    if (near > enter) enter = near;
    if (far < exit) exit = far;
  }
  return enter <= exit && enter <= maxDistance && exit >= 0.f;
}

}  // namespace vel
