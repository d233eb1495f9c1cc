#include "platform/physics/ray_box.h"

#include <limits>

namespace vel {

PreparedRay::PreparedRay(Vector3 o, Vector3 unitDirection) : origin(o), direction(unitDirection) {
  for (int a = 0; a < 3; ++a) {
    flat[a] = direction[a] == 0.f;
    inverse[a] = flat[a] ? 0.f : 1.f / direction[a];
  }
}

bool RayEntersBox(const PreparedRay& ray, const Aabb& box, float maxDistance, float& distance,
                  Vector3& normal) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float enter = -kInf;
  float exit = kInf;
  int enterAxis = -1;
  for (int a = 0; a < 3; ++a) {
    const float o = ray.origin[a];
    if (ray.flat[a]) {
      // Written so that NaN bounds or origins miss.
      if (!(o >= box.min[a] && o <= box.max[a])) return false;
      continue;
    }
    float near = (box.min[a] - o) * ray.inverse[a];
    float far = (box.max[a] - o) * ray.inverse[a];
    if (ray.inverse[a] < 0.f) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = a;
    }
    if (far < exit) exit = far;
  }
  // enter < 0: the origin is already past every entry face, so inside the box (or the box is behind).
  if (enterAxis < 0 || !(enter >= 0.f) || !(enter <= exit) || !(enter <= maxDistance)) return false;
  distance = enter == 0.f ? 0.f : enter;  // no -0
  normal = Vector3(0.f);
  normal[enterAxis] = ray.direction[enterAxis] > 0.f ? -1.f : 1.f;
  return true;
}

}  // namespace vel
