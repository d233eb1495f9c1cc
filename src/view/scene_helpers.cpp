#include "view/scene_helpers.h"

#include "platform/core/application.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {

float SceneExtension::GetCameraArea(const Camera* camera) {
  if (!camera) return 0;
  Vector3 a = camera->ScreenToWorldPoint({0, 0, kNearClipDistance});
  Vector3 b = camera->ScreenToWorldPoint(
      {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), kNearClipDistance});
  return (b.x - a.x) * (b.y - a.y);
}

GameObject* SceneExtension::GetChildByName(GameObject* parentObj, const std::string& searchString) {
  if (!parentObj) return nullptr;
  for (Transform* child : parentObj->transform()->Children())
    if (child->gameObject()->name == searchString) return child->gameObject();
  return nullptr;
}

void SceneExtension::SmartDestroy(GameObject* objectToDestroy) {
  if (!objectToDestroy || !objectToDestroy->world()) return;
  if (Application::IsEditor())
    objectToDestroy->world()->DestroyImmediate(objectToDestroy);
  else
    objectToDestroy->world()->Destroy(objectToDestroy);
}

AndroidActivity AndroidActivity::Current() {
  AndroidActivity a;
  a.valid_ = Application::IsAndroid();
  return a;
}

bool AndroidActivity::Call(const std::string& method, bool argument) const {
  if (!valid_) return false;
  return Application::CallActivity(method, argument);
}

}  // namespace vel
