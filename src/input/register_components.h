#pragma once

namespace vel {

// The input adapters' and the joystick's component types, by their class names.
void RegisterInputComponents();

}  // namespace vel
