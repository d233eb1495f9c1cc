#include "platform/video/rect_copy.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vel {
namespace {

// Texture coordinates of pictures are texel edges divided by the size; those of cut pieces (masks,
// clipped sprites) may fall between texels. A copy takes the nearest texel edge: the quad's own edges
// stay where they are, what it shows moves by less than half a texel. Beyond the picture (wrapping)
// only triangles draw.
bool NearestTexel(float uv, int size, int& texel) {
  const float r = std::round(uv * static_cast<float>(size));
  if (!(r >= 0 && r <= static_cast<float>(size))) return false;
  texel = static_cast<int>(r);
  return true;
}

// A piece narrower than half a texel still shows the texel under its middle.
void AtLeastOneTexel(float a, float b, int size, int& s0, int& s1) {
  if (s0 != s1 || size <= 0) return;
  const int k =
      std::clamp(static_cast<int>(std::floor((a + b) * 0.5f * static_cast<float>(size))), 0, size - 1);
  const bool backwards = a > b;
  s0 = backwards ? k + 1 : k;
  s1 = backwards ? k : k + 1;
}

bool WholePixel(float v, int& pixel) {
  if (!(std::abs(v) < 1e7f)) return false;
  pixel = static_cast<int>(std::lround(v));
  return true;
}

// Cuts one axis of the copy to [0, limit): target [t0, t1) shows texels [s0, s1). The cut keeps
// whole texels, so what stays lands where it would have without the cut.
void CutAxis(int limit, int& t0, int& t1, int& s0, int& s1) {
  const double perTexel = double(t1 - t0) / double(s1 - s0);
  int c0 = s0, c1 = s1;
  if (t0 < 0) c0 = s0 + static_cast<int>(std::floor(-t0 / perTexel));
  if (t1 > limit) c1 = s0 + static_cast<int>(std::ceil((limit - t0) / perTexel));
  if (c1 > s1) c1 = s1;
  if (c0 < s0) c0 = s0;
  const int n0 = t0 + static_cast<int>(std::lround((c0 - s0) * perTexel));
  const int n1 = t0 + static_cast<int>(std::lround((c1 - s0) * perTexel));
  t0 = n0;
  t1 = n1;
  s0 = c0;
  s1 = c1;
}

struct AxisPiece {
  int t0, t1, s0, s1;
};

// One axis of SplitOversized: up to three pieces, the edge texels cut to [0, limit).
int SplitAxis(int t0, int t1, int s0, int s1, int limit, AxisPiece out[3]) {
  if (t1 - t0 <= kLargestCopySide) {
    out[0] = {t0, t1, s0, s1};
    return 1;
  }
  auto clipped = [limit](int a, int b, int from, int to) {
    return AxisPiece{std::max(a, 0), std::min(b, limit), from, to};
  };
  if (s1 - s0 == 1) {
    out[0] = clipped(t0, t1, s0, s1);
    return 1;
  }
  const double perTexel = double(t1 - t0) / double(s1 - s0);
  const int firstEnd = t0 + static_cast<int>(std::lround(perTexel));
  const int lastStart = t0 + static_cast<int>(std::lround((s1 - 1 - s0) * perTexel));
  int n = 0;
  out[n++] = clipped(t0, firstEnd, s0, s0 + 1);
  if (s1 - s0 > 2) out[n++] = clipped(firstEnd, lastStart, s0 + 1, s1 - 1);
  out[n++] = clipped(lastStart, t1, s1 - 1, s1);
  return n;
}

}  // namespace

QuadShape AsRectCopy(const DrawVertex c[4], int textureWidth, int textureHeight, int targetWidth,
                     int targetHeight, RectCopy& out) {
  const DrawVertex &bl = c[0], &tl = c[1], &tr = c[2], &br = c[3];
  if (!(bl.x == tl.x && tr.x == br.x && bl.y == br.y && tl.y == tr.y)) return QuadShape::Geometry;
  if (!(bl.u == tl.u && tr.u == br.u && bl.v == br.v && tl.v == tr.v)) return QuadShape::Geometry;
  // Left and right edges on the target with their u; top and bottom with their v.
  float xl = bl.x, xr = tr.x, ul = bl.u, ur = tr.u;
  if (xl > xr) {
    std::swap(xl, xr);
    std::swap(ul, ur);
  }
  float yt = tl.y, yb = bl.y, vt = tl.v, vb = bl.v;
  if (yt > yb) {
    std::swap(yt, yb);
    std::swap(vt, vb);
  }
  if (vt > vb) return QuadShape::Geometry;  // upside down
  int sl, sr, st, sb;
  if (!NearestTexel(ul, textureWidth, sl) || !NearestTexel(ur, textureWidth, sr) ||
      !NearestTexel(vt, textureHeight, st) || !NearestTexel(vb, textureHeight, sb))
    return QuadShape::Geometry;
  AtLeastOneTexel(ul, ur, textureWidth, sl, sr);
  AtLeastOneTexel(vt, vb, textureHeight, st, sb);
  const bool mirrored = sl > sr;
  if (mirrored) {
    sl = textureWidth - sl;
    sr = textureWidth - sr;
  }
  int x0, x1, y0, y1;
  if (!WholePixel(xl, x0) || !WholePixel(xr, x1) || !WholePixel(yt, y0) || !WholePixel(yb, y1))
    return QuadShape::Geometry;
  if (sr <= sl || sb <= st || x1 <= x0 || y1 <= y0) return QuadShape::Empty;
  if (x1 <= 0 || y1 <= 0 || x0 >= targetWidth || y0 >= targetHeight) return QuadShape::Empty;
  out.source = {sl, st, sr - sl, sb - st};
  out.target = {x0, y0, x1 - x0, y1 - y0};
  out.mirrored = mirrored;
  return QuadShape::Copy;
}

bool CutToTarget(RectCopy& copy, int targetWidth, int targetHeight) {
  PixelRect& s = copy.source;
  PixelRect& t = copy.target;
  int x0 = t.x, x1 = t.x + t.w, y0 = t.y, y1 = t.y + t.h;
  int s0 = s.x, s1 = s.x + s.w, r0 = s.y, r1 = s.y + s.h;
  CutAxis(targetWidth, x0, x1, s0, s1);
  CutAxis(targetHeight, y0, y1, r0, r1);
  if (s1 <= s0 || r1 <= r0 || x1 <= x0 || y1 <= y0) return false;
  s = {s0, r0, s1 - s0, r1 - r0};
  t = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

int SplitOversized(const RectCopy& copy, int targetWidth, int targetHeight, RectCopy out[9]) {
  const PixelRect& s = copy.source;
  const PixelRect& t = copy.target;
  AxisPiece xs[3], ys[3];
  const int nx = SplitAxis(t.x, t.x + t.w, s.x, s.x + s.w, targetWidth, xs);
  const int ny = SplitAxis(t.y, t.y + t.h, s.y, s.y + s.h, targetHeight, ys);
  int n = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const AxisPiece& x = xs[i];
      const AxisPiece& y = ys[j];
      if (x.t1 <= x.t0 || y.t1 <= y.t0) continue;
      out[n++] = {
          {x.s0, y.s0, x.s1 - x.s0, y.s1 - y.s0}, {x.t0, y.t0, x.t1 - x.t0, y.t1 - y.t0}, copy.mirrored};
    }
  return n;
}

}  // namespace vel
