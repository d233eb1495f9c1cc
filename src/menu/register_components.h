#pragma once

namespace vel {

// The title menu's component types, for scenes and templates.
void RegisterMenuComponents();

}  // namespace vel
