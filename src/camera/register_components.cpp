#include "camera/register_components.h"

#include "camera/play_setup.h"
#include "camera/player_view.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterCameraComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<PlayerView>("PlayerView");
  r.Add<PlaySetup>("PlaySetup");
}

}  // namespace vel
