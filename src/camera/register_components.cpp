/*
 * Enters the follow camera and the bundle loader in the one shared component registry.
 */
#include "camera/register_components.h"

#include "camera/follow_camera.h"
#include "camera/load_asset_bundle_localy.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterCameraComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<FollowCamera>();
  r.Add<LoadAssetBundleLocaly>();
}

}  // namespace vel
