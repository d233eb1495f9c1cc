#pragma once
// The numbers of the play layout, free of the scene: the view's size for a screen shape, the screen
// metrics in world units, the HUD places, the level's bounds, and where the camera and the background
// go in a step. FollowCamera applies them.
#include "platform/base/math.h"

namespace vel {

struct ScreenFit {
  float orthographicSize;  // half the view height in world units
  float cameraShiftYcoef;  // the camera sits this fraction of the view height above the player
};
// By orientation and aspect (width / height): phones upright, tablets, wide phones.
ScreenFit FitForScreen(bool isPortrait, float aspect);

struct ScreenMetrics {
  float height = 0, width = 0, padding = 0;
  float noFollowWidth = 0;  // the band around the view's centre the player moves in freely
};
ScreenMetrics MetricsFor(float orthographicSize, float aspect);

// Local positions under the HUD root, which sits on the view's centre.
struct HudPlaces {
  Vector2 heart, score, inventory, skyStar;
};
// `inventorySize` is the slot's box, `starSize` the sky star's picture, both in world units.
HudPlaces PlaceHud(const ScreenMetrics& m, float aspect, Vector2 inventorySize, Vector2 starSize);

// The level's bounds from a tile map: world units per sprite pixel, its partition size (pw, ph), size
// in tiles (columns, rows) and world position. Half a partition is taken off the bottom, the width and
// the height.
Rect TileMapBounds(float unitsPerPixel, int partitionX, int partitionY, int columns, int rows,
                   Vector2 position);

// One step of the horizontal follow: the new camPosX for the target's x `t` and the camera's x `c`.
float FollowX(float camPosX, float t, float c, float noFollowWidth, float viewWidth, const Rect& level);
// One step of the vertical follow: the new camPosY for the target's y `t`.
float FollowY(float camPosY, float t, float viewHeight, float shiftYcoef, const Rect& level);

}  // namespace vel
