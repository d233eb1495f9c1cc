#pragma once
// Small helpers over the scene: the camera's visible area, a direct child by name, a destruction that
// also works in the editor; and the Android activity the menu's exit sends to the background.
#include <string>

#include "platform/core/game_object.h"

namespace vel {

class Camera;

class SceneExtension {
 public:
  // Area in world units of what the camera sees at its near plane (0 without a camera).
  static float GetCameraArea(const Camera* camera);
  // The first direct child named exactly `searchString`, in child order; grandchildren are not searched.
  static GameObject* GetChildByName(GameObject* parentObj, const std::string& searchString);
  // Destroys at once in the editor, at the end of the frame in the game; nothing for null.
  static void SmartDestroy(GameObject* objectToDestroy);
};

// A handle to the current Android activity; calls go through the platform's bridge by method name.
// Off Android it holds nothing and every call answers false.
class AndroidActivity {
 public:
  static AndroidActivity Current();
  bool IsValid() const { return valid_; }
  bool Call(const std::string& method, bool argument) const;

 private:
  bool valid_ = false;
};

class AndroidHelper {
 public:
  // Fetched once, when the program starts.
  static inline const AndroidActivity activityObj = AndroidActivity::Current();
};

}  // namespace vel
