#include "app/component_catalog.h"

#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = ComponentRegistry::Instance();
  r.Add<BoxCollider>("BoxCollider");
  // Each module registers its own types; one line per module below.
}

}  // namespace vel
