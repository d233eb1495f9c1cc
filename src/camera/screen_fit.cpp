/*
 * Turns a screen shape into view sizes, HUD positions and camera steps, using nothing but the
 * arguments. The size from FitForScreen feeds MetricsFor, whose result feeds PlaceHud. The follow
 * functions take level bounds as a rectangle and return the old camera position when the view must
 * not move.
 */
#include "camera/screen_fit.h"

namespace vel {

ScreenFit FitForScreen(bool isPortrait, float aspect) {
  if (isPortrait) return aspect <= 0.55f ? ScreenFit{21, 0.12f} : ScreenFit{19, 0.15f};
  if (aspect < 1.4f) return {18.8f, 0.125f};
  if (aspect < 1.7f) return {16, 0.13f};
  return {13, 0.1f};
}

// Size 16 at aspect 1.5 gives height 32, width 48, padding 0.32 and a free band 14.4 wide.
ScreenMetrics MetricsFor(float orthographicSize, float aspect) {
  ScreenMetrics m;
  m.height = 2 * orthographicSize;
  m.width = m.height * aspect;
  m.padding = m.height * 0.01f;
  m.noFollowWidth = m.width * 0.3f;
  return m;
}

HudPlaces PlaceHud(const ScreenMetrics& m, float aspect, Vector2 inventorySize, Vector2 starSize) {
  const float w = m.width, h = m.height, pad = m.padding;
  const bool wide = aspect > 1;
  const float e = wide ? w / 6 : pad * 0.5f;
  const float scoreFromRight = wide ? w / 3 : w * 0.25f;
  const float starX = wide ? w / 20 : pad, starY = wide ? 0 : pad * 1.25f;
  const float top = h * 0.5f - pad * 0.5f;
  HudPlaces p;
  p.heart = {w * 0.5f - e, top};
  p.score = {w * 0.5f - scoreFromRight, top};
  // Puts the slot's left edge e from the view's left edge: for w = 48 and a slot 4 wide, e is 8
  // and x is 8 + 2 - 24 = -14, so the slot starts at -16.
  p.inventory = {e + (inventorySize.x * 0.5f - w * 0.5f), top - inventorySize.y * 0.5f};
  p.skyStar = {w * 0.5f - starSize.x * 0.5f - starX, h * 0.5f - starSize.y * 0.5f - starY};
  return p;
}

Rect TileMapBounds(float unitsPerPixel, int partitionX, int partitionY, int columns, int rows,
                   Vector2 position) {
  const float sx = unitsPerPixel * partitionX, sy = unitsPerPixel * partitionY, half = sx * 0.5f;
  return {position.x, position.y - half, sx * columns - half, sy * rows - half};
}

float FollowX(float camPosX, float t, float c, float n, float w, const Rect& r) {
  // Following would show what lies beyond the level's left or right end: the camera halts.
  if (!(r.x <= t + n * 0.5f - w * 0.5f && t - n * 0.5f + w * 0.5f <= r.x + r.width)) return camPosX;
  // The player ends up exactly on the band's edge: with t = 30, c = 20 and n = 14.4 the camera
  // goes to 22.8.
  if (t > c + n * 0.5f) return t - n * 0.5f;    // the player pushes the band's right edge
  if (t < c - n * 0.5f) return t + n * 0.5f;    // or its left edge
  if (camPosX - w * 0.5f < 0) return w * 0.5f;  // the view's left edge stays at x >= 0
  return camPosX;
}

float FollowY(float camPosY, float t, float h, float shift, const Rect& r) {
  if (!(r.y <= t - h * 0.5f && t + h * 0.5f <= r.y + r.height)) return camPosY;
  return t + h * shift;
}

}  // namespace vel
