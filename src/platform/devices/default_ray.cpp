/*
 * Supplies a ray function that turns a screen point into the main camera's ray and returns false
 * while there is no camera.
 */
#include "platform/devices/pointer_events.h"
#include "platform/video/camera.h"

namespace vel {

PointerEvents::RayFunction PointerEvents::DefaultRay() {
  return [](Vector2 screen, Vector3& origin, Vector3& direction) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
    return true;
  };
}

}  // namespace vel
