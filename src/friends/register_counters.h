#pragma once

namespace vel {

// The health and score counters' component types, by their class names.
void RegisterCounterComponents();

}  // namespace vel
