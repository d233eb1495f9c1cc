#pragma once
namespace vel {
// Utils.
void RegisterViewComponents();
}  // namespace vel
