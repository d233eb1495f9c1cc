#include "friends/register_counters.h"

#include "friends/health_handler.h"
#include "friends/score_handler.h"
#include "platform/core/component_registry.h"

namespace vel {

void RegisterCounterComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Add<HealthHandler>("HealthHandler");
  r.Add<ScoreHandler>("ScoreHandler");
}

}  // namespace vel
