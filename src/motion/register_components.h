#pragma once

namespace vel {

// The motion's and the friends' component types, by their class names.
void RegisterMotionComponents();

}  // namespace vel
