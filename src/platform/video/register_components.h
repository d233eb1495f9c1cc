#pragma once
namespace vel {
// Camera, Sprite, SlicedSprite, ClippedSprite, SpriteAnimator, ViewMask.
void RegisterVideoComponents();
}  // namespace vel
