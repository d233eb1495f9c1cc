/*
 * Adds the counter, bubble and inventory component types to the shared registry, in two functions
 * so that either group can be registered alone.
 */
#include "friends/register_counters.h"

#include "friends/bubble_text.h"
#include "friends/health_handler.h"
#include "friends/inventory.h"
#include "friends/score_handler.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterCounterComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<HealthHandler>();
  r.Add<ScoreHandler>();
}

void RegisterBubbleComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<BubbleText>();
  r.Add<Inventory>();
}

}  // namespace vel
