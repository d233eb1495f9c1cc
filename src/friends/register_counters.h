#pragma once

namespace vel {

// The health and score counters' component types, by their class names.
void RegisterCounterComponents();
// The speech bubble and the inventory holder, by their class names.
void RegisterBubbleComponents();

}  // namespace vel
