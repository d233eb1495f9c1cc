#include "camera/register_components.h"

#include "camera/player_view.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterCameraComponents() { ComponentRegistry::Instance().Add<PlayerView>("PlayerView"); }

}  // namespace vel
