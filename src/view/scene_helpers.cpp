/*
 * Answers small scene queries and keeps two run-time choices away from callers: how an object is
 * destroyed, by editor or game, and whether the Android bridge may be called, by the flag that
 * Current sets. Null inputs give zero, null or no action.
 */
#include "view/scene_helpers.h"

#include "platform/core/application.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"

namespace vel {

// The camera is orthographic: what it sees at its near-clip plane is its view rectangle.
float SceneExtension::GetCameraArea(const Camera* camera) {
  if (!camera) return 0;
  const Rect view = camera->ViewRect();
  return view.width * view.height;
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
  // AndroidHelper::activityObj gets here during static initialisation, so this check must not
  // depend on anything main sets up.
  a.valid_ = Application::IsAndroid();
  return a;
}

bool AndroidActivity::Call(const std::string& method, bool argument) const {
  if (!valid_) return false;
  return Application::CallActivity(method, argument);
}

}  // namespace vel
