#pragma once
namespace vel {
// FollowCamera, LoadAssetBundleLocaly.
void RegisterCameraComponents();
}  // namespace vel
