#include "platform/devices/pointer_events.h"

namespace vel {

// Until a camera exists there is no ray, and so no pointer moments.
PointerEvents::RayFunction PointerEvents::DefaultRay() { return {}; }

}  // namespace vel
