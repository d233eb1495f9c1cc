#pragma once
// Places the camera's children for the window's shape: the HUD panels in the top corners and the
// background pictures so they cover the view. Sizes are world units of the camera's view.
#include "platform/base/math.h"

namespace vel {

class Transform;

// The view width the HUD was drawn for; narrower views shrink the whole HUD to fit.
inline constexpr float kHudDesignWidth = 32;

// `menu` holds the panels "Heart" and "Score" (top left, in that order) and "Inventory" (top right).
void LayOutHud(Transform* menu, Vector2 view, float padding);

// Scales a background picture (a camera child, pivot at its bottom) so it is at least `minWidth`
// wide and `minHeight` high, and puts its bottom `bottomOffset` above the view's bottom edge.
void CoverView(Transform* background, Vector2 view, float minWidth, float minHeight, float bottomOffset);

}  // namespace vel
