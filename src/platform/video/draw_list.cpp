/*
 * Collects world-space quads as pixel vertices, indices and batches for one view. Begin resets the
 * list and must come before SetMasks, since it drops the masks. Each AddQuad then passes through
 * EmitClipped, which cuts away the hidden parts using the current depth, and Emit appends what is
 * left.
 */
#include "platform/video/draw_list.h"

#include <algorithm>

namespace vel {
namespace {

// Exact comparison of the corner order. A mirrored quad still passes; one turned by 90 degrees
// does not and is treated as turned.
bool AxisAligned(const Vector2 c[4]) {
  return c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
}

Vector2 Bilinear(const Vector2 uv[4], float s, float t) {
  Vector2 bottom = uv[0] + (uv[3] - uv[0]) * s;
  Vector2 top = uv[1] + (uv[2] - uv[1]) * s;
  return bottom + (top - bottom) * t;
}

}  // namespace

// An empty view gets scale 1 instead of a division by zero.
void DrawList::Begin(Rect view, int pixelWidth, int pixelHeight) {
  view_ = view;
  sx_ = view.width > 0 ? pixelWidth / view.width : 1;
  sy_ = view.height > 0 ? pixelHeight / view.height : 1;
  pixelHeight_ = static_cast<float>(pixelHeight);
  depth_ = 0;
  masked_ = true;
  masks_.clear();
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// World y grows upwards and pixel y downwards, so y is measured from the top edge: in a view from
// -5 to 5 at 1080 pixels, 5 gives 0 and -5 gives 1080.
Vector2 DrawList::ToPixels(Vector2 w) const { return {(w.x - view_.x) * sx_, (view_.yMax() - w.y) * sy_}; }

void DrawList::AddQuad(Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color32 color) {
  Vector2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
  AddQuad(texture, c, uv, color);
}

void DrawList::AddQuad(Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color32 color) {
  if (color.a == 0) return;
  // Starting past the last mask skips the clipping loop, so an unmasked quad goes straight to
  // Emit.
  EmitClipped(texture, corners, uv, color, masked_ ? 0 : masks_.size());
}

void DrawList::EmitClipped(Texture* texture, const Vector2 c[4], const Vector2 uv[4], Color32 color,
                           size_t mask) {
  for (; mask < masks_.size(); ++mask) {
    const MaskRect& m = masks_[mask];
    if (!(m.z < depth_)) continue;  // only what lies behind a mask is hidden
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float mx0 = m.rect.x, mx1 = m.rect.xMax(), my0 = m.rect.y, my1 = m.rect.yMax();
    if (x1 <= mx0 || x0 >= mx1 || y1 <= my0 || y0 >= my1) continue;  // apart
    if (x0 >= mx0 && x1 <= mx1 && y0 >= my0 && y1 <= my1) return;    // wholly hidden
    if (!AxisAligned(c)) continue;  // a turned quad is hidden only when wholly inside
    // Cut the visible rest into up to four rectangles and let the next masks see each.
    float qx0 = c[0].x, qx1 = c[3].x, qy0 = c[0].y, qy1 = c[1].y;  // may run backwards when flipped
    auto piece = [&](float ax, float bx, float ay, float by) {
      if (bx <= ax || by <= ay) return;
      // Positions are measured along the quad's own edges, so a mirrored quad keeps its mirrored
      // image: with edges running from 10 to 0, x = 0 gives s = 1.
      auto s = [&](float x) { return qx1 != qx0 ? (x - qx0) / (qx1 - qx0) : 0.0f; };
      auto t = [&](float y) { return qy1 != qy0 ? (y - qy0) / (qy1 - qy0) : 0.0f; };
      Vector2 pc[4] = {{ax, ay}, {ax, by}, {bx, by}, {bx, ay}};
      Vector2 puv[4] = {Bilinear(uv, s(ax), t(ay)), Bilinear(uv, s(ax), t(by)), Bilinear(uv, s(bx), t(by)),
                        Bilinear(uv, s(bx), t(ay))};
      // A piece is already clear of this mask, so it goes on with the next one.
      EmitClipped(texture, pc, puv, color, mask + 1);
    };
    // The side pieces span only the mask's height, so no two pieces overlap and a translucent quad
    // is not blended twice. A quad from 0 to 10 with a mask from 4 to 6 on both axes leaves
    // full-width strips at y 0 to 4 and 6 to 10, and two 4 by 2 pieces beside the mask.
    float cy0 = std::max(y0, my0), cy1 = std::min(y1, my1);
    piece(x0, x1, y0, cy0);                  // below the mask
    piece(x0, x1, cy1, y1);                  // above
    piece(x0, std::max(x0, mx0), cy0, cy1);  // left
    piece(std::min(x1, mx1), x1, cy0, cy1);  // right
    return;
  }
  Emit(texture, c, uv, color);
}

void DrawList::Emit(Texture* texture, const Vector2 c[4], const Vector2 uv[4], Color32 color) {
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    Vector2 p = ToPixels(c[i]);
    vertices_.push_back({p.x, p.y, color, uv[i].x, uv[i].y});
  }
  int first = static_cast<int>(indices_.size());
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  // Only the last batch may grow, which preserves drawing order and keeps its indices contiguous:
  // textures A, B, A make three batches.
  if (!batches_.empty() && batches_.back().texture == texture)
    batches_.back().indexCount += 6;
  else
    batches_.push_back({texture, first, 6});
}

}  // namespace vel
