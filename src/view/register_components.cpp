/*
 * Adds Utils, the view's component type, to the shared component registry.
 */
#include "view/register_components.h"

#include "platform/core/component_registry.h"
#include "view/utils.h"

namespace vel {

void RegisterViewComponents() { ComponentRegistry::Instance().Add<Utils>(); }

}  // namespace vel
