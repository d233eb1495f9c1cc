#pragma once
namespace vel {
// PlayerView.
void RegisterCameraComponents();
}  // namespace vel
