#pragma once
namespace vel {
// PlayerView, PlaySetup.
void RegisterCameraComponents();
}  // namespace vel
