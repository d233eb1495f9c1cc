#include "platform/video/draw_plan.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/video/texture.h"
#include "platform/video/tint_blend.h"
#include "platform/video/video_native.h"

namespace vel {
namespace {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "draw vertices are handed to SDL as they are");

constexpr Color32 kUntinted{255, 255, 255, 255};

// SDL's software triangle filler loses its texture coordinates on triangles of many hundred pixels
// and reads outside the texture (another texture's pixels show up, or it crashes), so quads that
// still go as triangles (turned ones) are handed over in pieces of at most this many pixels a side.
constexpr float kMaxPiecePixels = 256;

// A copy of fewer pixels than this goes whole: a band more would cost more than its blending saves.
constexpr int kBandPixels = 4096;
// Runs of rows shorter than this between blended ones are blended with them, for the same reason.
constexpr int kShortestBand = 4;

enum RowAction : uint8_t { kSkip, kCopy, kBlend };

// The part of the unit square [0, 1]² that a quad (corners bottom-left, top-left, top-right,
// bottom-right, an affine picture of the square) shows inside a target of width × height pixels:
// the bounds of where the target's corners fall in the square. False when none of it can show.
bool VisibleRange(const DrawVertex c[4], int width, int height, float& s0, float& s1, float& t0, float& t1) {
  const double ex = c[3].x - c[0].x, ey = c[3].y - c[0].y;  // s
  const double fx = c[1].x - c[0].x, fy = c[1].y - c[0].y;  // t
  const double det = ex * fy - ey * fx;
  if (!(std::abs(det) > 1e-9)) return false;  // no area: nothing to draw
  double sMin = 1, sMax = 0, tMin = 1, tMax = 0;
  for (const auto& [px, py] :
       {std::pair{0.0, 0.0}, {1.0 * width, 0.0}, {0.0, 1.0 * height}, {1.0 * width, 1.0 * height}}) {
    const double dx = px - c[0].x, dy = py - c[0].y;
    const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
    sMin = std::min(sMin, s), sMax = std::max(sMax, s), tMin = std::min(tMin, t), tMax = std::max(tMax, t);
  }
  s0 = static_cast<float>(std::clamp(sMin, 0.0, 1.0)), s1 = static_cast<float>(std::clamp(sMax, 0.0, 1.0));
  t0 = static_cast<float>(std::clamp(tMin, 0.0, 1.0)), t1 = static_cast<float>(std::clamp(tMax, 0.0, 1.0));
  return s0 < s1 && t0 < t1;
}

// Appends a quad (corners bottom-left, top-left, top-right, bottom-right) as pieces, indices counted
// from `base`; only the pieces that can show in the target, so a turned quad far larger than the
// target costs no more than one that fills it.
void AddPieces(const DrawVertex c[4], int width, int height, int base, std::vector<DrawVertex>& vertices,
               std::vector<int>& indices) {
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  float sFrom = 0, sTo = 1, tFrom = 0, tTo = 1;
  if (!VisibleRange(c, width, height, sFrom, sTo, tFrom, tTo)) return;
  auto count = [](float extent) {
    return static_cast<int>(std::clamp(std::ceil(extent / kMaxPiecePixels), 1.0f, 1e9f));
  };
  const int nx = count(x1 - x0), ny = count(y1 - y0);
  // One piece more on each side for rounding.
  const int i0 = std::max(0, static_cast<int>(std::floor(sFrom * double(nx))) - 1);
  const int i1 = std::min(nx, static_cast<int>(std::ceil(sTo * double(nx))) + 1);
  const int j0 = std::max(0, static_cast<int>(std::floor(tFrom * double(ny))) - 1);
  const int j1 = std::min(ny, static_cast<int>(std::ceil(tTo * double(ny))) + 1);
  auto lerp = [](const DrawVertex& a, const DrawVertex& b, float k) {
    DrawVertex r = a;
    r.x = a.x + (b.x - a.x) * k;
    r.y = a.y + (b.y - a.y) * k;
    r.u = a.u + (b.u - a.u) * k;
    r.v = a.v + (b.v - a.v) * k;
    return r;
  };
  auto at = [&](float s, float t) { return lerp(lerp(c[0], c[3], s), lerp(c[1], c[2], s), t); };
  for (int i = i0; i < i1; ++i)
    for (int j = j0; j < j1; ++j) {
      const int first = static_cast<int>(vertices.size()) - base;
      const float s0 = float(i) / nx, s1 = float(i + 1) / nx, t0 = float(j) / ny, t1 = float(j + 1) / ny;
      vertices.push_back(at(s0, t0));
      vertices.push_back(at(s0, t1));
      vertices.push_back(at(s1, t1));
      vertices.push_back(at(s1, t0));
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }
}

// The quad's four vertices in the list's order (bottom-left, top-left, top-right, bottom-right).
void QuadAt(const DrawList& list, int q, DrawVertex c[4]) {
  const DrawVertex* v = list.Vertices().data();
  const int* idx = list.Indices().data();
  c[0] = v[idx[q]];
  c[1] = v[idx[q + 1]];
  c[2] = v[idx[q + 2]];
  c[3] = v[idx[q + 5]];
}

// Texels [x0, x1) of a picture `width` wide counted from its right edge instead of its left.
void Mirror(int width, int& x0, int& x1) {
  const int a = width - x1, b = width - x0;
  x0 = a;
  x1 = b;
}

}  // namespace

void DrawPlan::Covered::Reset(int height) {
  from.assign(height, 0);
  to.assign(height, 0);
}

bool DrawPlan::Covered::Rect(int x0, int y0, int x1, int y1) const {
  for (int y = y0; y < y1; ++y)
    if (!Row(y, x0, x1)) return false;
  return true;
}

void DrawPlan::Covered::Add(int y, int x0, int x1) {
  if (x1 <= x0) return;
  int& a = from[y];
  int& b = to[y];
  if (a >= b || (x0 <= b && x1 >= a)) {
    const bool empty = a >= b;
    a = empty ? x0 : std::min(a, x0);
    b = empty ? x1 : std::max(b, x1);
  } else if (x1 - x0 > b - a) {
    a = x0;
    b = x1;
  }
}

void DrawPlan::Begin(SDL_Renderer* renderer, bool plain) {
  renderer_ = renderer;
  plain_ = plain;
  width_ = height_ = 0;
  if (renderer) SDL_GetRendererOutputSize(renderer, &width_, &height_);
  SDL_RendererInfo info;
  cpu_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The software renderer's own picture, when it draws into the offscreen one or the window's.
  surface_ = nullptr;
  if (cpu_ && renderer == VideoNative::Renderer() && !SDL_GetRenderTarget(renderer)) {
    SDL_Surface* s = VideoNative::Offscreen();
    if (!s && VideoNative::Window()) s = SDL_GetWindowSurface(VideoNative::Window());
    if (s && s->w == width_ && s->h == height_ &&
        (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888)) {
      surface_ = s;
      surfaceAlpha_ = s->format->format == SDL_PIXELFORMAT_ARGB8888;
    }
  }
  ops_.clear();
  pieces_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawPlan::Clear(Color32 color) {
  Op op;
  op.kind = OpKind::Clear;
  op.color = color;
  ops_.push_back(op);
}

void DrawPlan::Add(const DrawList& list) {
  for (const DrawBatch& b : list.Batches()) {
    Texture* texture = b.texture;
    for (int q = b.firstIndex; q < b.firstIndex + b.indexCount; q += 6) {
      DrawVertex c[4];
      QuadAt(list, q, c);
      RectCopy copy;
      const QuadShape shape = texture
                                  ? AsRectCopy(c, texture->Width(), texture->Height(), width_, height_, copy)
                                  : QuadShape::Geometry;
      if (shape == QuadShape::Empty) continue;
      if (shape == QuadShape::Copy) {
        Op op;
        op.texture = texture;
        op.copy = copy;
        op.color = c[0].color;
        ops_.push_back(op);
        continue;
      }
      if (ops_.empty() || ops_.back().kind != OpKind::Triangles || ops_.back().texture != texture) {
        Op op;
        op.kind = OpKind::Triangles;
        op.texture = texture;
        op.quad = 0;
        op.firstVertex = static_cast<int>(vertices_.size());
        op.firstIndex = static_cast<int>(indices_.size());
        op.x0 = op.y0 = 1 << 30;
        op.x1 = op.y1 = -(1 << 30);
        ops_.push_back(op);
      }
      Op& op = ops_.back();
      const size_t before = vertices_.size();
      AddPieces(c, width_, height_, op.firstVertex, vertices_, indices_);
      op.indexCount = static_cast<int>(indices_.size()) - op.firstIndex;
      ++op.quad;
      for (size_t i = before; i < vertices_.size(); ++i) {
        op.x0 = std::min(op.x0, static_cast<int>(std::floor(vertices_[i].x)) - 1);
        op.y0 = std::min(op.y0, static_cast<int>(std::floor(vertices_[i].y)) - 1);
        op.x1 = std::max(op.x1, static_cast<int>(std::ceil(vertices_[i].x)) + 1);
        op.y1 = std::max(op.y1, static_cast<int>(std::ceil(vertices_[i].y)) + 1);
      }
    }
  }
}

void DrawPlan::AddPiece(SDL_Texture* from, int blend, Color32 color, int sx, int sy, int sw, int sh, int dx,
                        int dy, int dw, int dh) {
  pieces_.push_back({from, nullptr, blend, color, sx, sy, sw, sh, dx, dy, dw, dh});
}

void DrawPlan::AddBands(const Op& op, SDL_Texture* from, Color32 color, int sx, int sy, int dx, int dy,
                        int dw, int dh, const PixelRect& scaledFrom, int scaledWidth, int scaledHeight,
                        bool mirrored) {
  // `from` holds `scaledFrom` of the picture (in the mirrored picture when `mirrored`) scaled to
  // scaledWidth × scaledHeight by the nearest texel, as scaled copies are made; one to one, it is
  // the picture itself (or its mirror).
  const Texture& picture = *op.texture;
  const AlphaRows& rows = picture.Rows();
  auto column = [&](int x) {
    return scaledFrom.x + static_cast<int>((int64_t(2 * x + 1) * scaledFrom.w) / (2 * int64_t(scaledWidth)));
  };
  int c0 = column(sx), c1 = column(sx + dw - 1) + 1;
  if (mirrored) Mirror(picture.Width(), c0, c1);
  const bool seeThrough = op.color.a != 255;  // no texel comes out opaque
  rowActions_.assign(dh, kBlend);
  for (int r = 0; r < dh; ++r) {
    const int ty = dy + r;
    const int fy = sy + r;
    const int row =
        scaledFrom.y + static_cast<int>((int64_t(2 * fy + 1) * scaledFrom.h) / (2 * int64_t(scaledHeight)));
    RowKind kind = rows.Kind(row, c0, c1);
    if (kind == RowKind::Opaque && seeThrough) kind = RowKind::Mixed;
    const bool hidden = covered_.Row(ty, dx, dx + dw);
    rowActions_[r] = hidden || kind == RowKind::Clear ? kSkip : kind == RowKind::Opaque ? kCopy : kBlend;
    if (kind == RowKind::Opaque) covered_.Add(ty, dx, dx + dw);
  }
  // Short runs between blended rows join them.
  for (int r = 0; r < dh;) {
    int e = r;
    while (e < dh && rowActions_[e] == rowActions_[r]) ++e;
    const bool nearBlend = (r > 0 && rowActions_[r - 1] == kBlend) || (e < dh && rowActions_[e] == kBlend);
    if (rowActions_[r] != kBlend && e - r < kShortestBand && nearBlend)
      std::fill(rowActions_.begin() + r, rowActions_.begin() + e, uint8_t(kBlend));
    r = e;
  }
  // Unblended bands first, then the blended ones: they do not overlap, and SDL sets its blitter up
  // again each time a picture's blend mode changes.
  for (uint8_t want : {uint8_t(kCopy), uint8_t(kBlend)})
    for (int r = 0; r < dh;) {
      int e = r;
      while (e < dh && rowActions_[e] == rowActions_[r]) ++e;
      if (rowActions_[r] == want)
        AddPiece(from, want == kCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, color, sx, sy + r, dw, e - r,
                 dx, dy + r, dw, e - r);
      r = e;
    }
}

void DrawPlan::Prepare(Op& op) {
  Texture* t = op.texture;
  const RectCopy& copy = op.copy;
  const PixelRect& target = copy.target;
  if (target.x >= width_ || target.y >= height_ || target.x + target.w <= 0 || target.y + target.h <= 0)
    return;
  op.tex = t->Upload(renderer_);
  if (!op.tex) return;
  // A renderer that scales every pixel on the CPU draws scaled pictures from scaled copies, and
  // tinted ones from copies with the tint multiplied in. Asked for in the lists' order, hidden or
  // not, even when the tinted copy is drawn instead: a copy is made when asked for twice in a row,
  // and which of the pictures in a frame shows from its copy (and which one scaled by SDL, a pixel
  // apart) must not depend on what hides what, nor change the moment a tint does.
  const bool scaled = copy.source.w != target.w || copy.source.h != target.h;
  if (scaled && cpu_)
    op.prepared = t->UploadScaled(renderer_, copy.source, copy.mirrored, target.w, target.h);
  if (cpu_ && !plain_ && surface_ && !(op.color == kUntinted) && t->FromFile())
    op.tinted = t->TintedPixels(renderer_, copy.source, copy.mirrored, target.w, target.h, op.color);
}

void DrawPlan::PlanCopy(Op& op) {
  Texture* t = op.texture;
  const RectCopy& copy = op.copy;
  const PixelRect& target = copy.target;
  const int x0 = std::max(target.x, 0), y0 = std::max(target.y, 0);
  const int x1 = std::min(target.x + target.w, width_), y1 = std::min(target.y + target.h, height_);
  if (x1 <= x0 || y1 <= y0) return;
  if (!plain_ && covered_.Rect(x0, y0, x1, y1)) return;  // later opaque pixels paint over all of it
  op.shown = true;
  SDL_Texture* tex = op.tex;
  if (!tex) return;
  const bool scaled = copy.source.w != target.w || copy.source.h != target.h;
  const bool lean = cpu_ && !plain_;
  SDL_Texture* prepared = op.prepared;
  const int first = static_cast<int>(pieces_.size());
  if (lean && op.tinted) {
    pieces_.push_back({nullptr, op.tinted, SDL_BLENDMODE_BLEND, op.color, x0 - target.x, y0 - target.y,
                       target.w, y1 - y0, x0, y0, x1 - x0, y1 - y0});
    op.firstPiece = first;
    op.pieceCount = 1;
    return;
  }
  auto coverRect = [&](int a0, int b0, int a1, int b1) {
    for (int y = std::max(b0, 0); y < std::min(b1, height_); ++y)
      covered_.Add(y, std::max(a0, 0), std::min(a1, width_));
  };
  auto opaqueAt = [&](PixelRect own, bool mirrored) {  // `own` counted in the picture as drawn from
    if (mirrored) own.x = t->Width() - own.x - own.w;
    return op.color.a == 255 && t->Opaque(own.x, own.y, own.w, own.h);
  };
  if (prepared) {
    // One target pixel a pixel of the prepared copy: the cut to the target is exact.
    const Color32 color = op.color;
    const int sx = x0 - target.x, sy = y0 - target.y, w = x1 - x0, h = y1 - y0;
    if (lean && w * h >= kBandPixels) {
      AddBands(op, prepared, color, sx, sy, x0, y0, w, h, copy.source, target.w, target.h, copy.mirrored);
    } else {
      const bool opaque = opaqueAt(copy.source, copy.mirrored);
      AddPiece(prepared, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, color, sx, sy, w, h, x0, y0, w,
               h);
      if (opaque) coverRect(x0, y0, x1, y1);
    }
  } else {
    RectCopy cut = copy;
    if (CutToTarget(cut, width_, height_)) {
      SDL_Texture* from = cut.mirrored ? t->UploadMirrored(renderer_) : tex;
      const PixelRect& s = cut.source;
      const PixelRect& d = cut.target;
      if (!from) {
        // nothing to draw from
      } else if (lean && !scaled && d.w * d.h >= kBandPixels) {
        AddBands(op, from, op.color, s.x, s.y, d.x, d.y, d.w, d.h, {0, 0, t->Width(), t->Height()},
                 t->Width(), t->Height(), cut.mirrored);
      } else {
        const bool opaque = opaqueAt(s, cut.mirrored);
        RectCopy parts[9];
        const int n = SplitOversized(cut, width_, height_, parts);
        for (int i = 0; i < n; ++i) {
          const PixelRect& ps = parts[i].source;
          const PixelRect& pt = parts[i].target;
          AddPiece(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, op.color, ps.x, ps.y, ps.w, ps.h,
                   pt.x, pt.y, pt.w, pt.h);
          if (opaque) coverRect(pt.x, pt.y, pt.x + pt.w, pt.y + pt.h);
        }
      }
    }
  }
  op.firstPiece = first;
  op.pieceCount = static_cast<int>(pieces_.size()) - first;
}

void DrawPlan::PlanTriangles(Op& op) {
  if (op.indexCount == 0) return;
  const int x0 = std::max(op.x0, 0), y0 = std::max(op.y0, 0);
  const int x1 = std::min(op.x1, width_), y1 = std::min(op.y1, height_);
  if (x1 <= x0 || y1 <= y0) return;
  if (!plain_ && covered_.Rect(x0, y0, x1, y1)) return;
  op.shown = true;
  if (op.texture && !op.texture->Upload(renderer_)) op.indexCount = 0;
}

bool DrawPlan::FillsTarget(const Op& op) const {
  if (op.kind != OpKind::Copy || op.color.a != 255 || op.copy.mirrored) return false;
  const PixelRect& t = op.copy.target;
  if (t.x > 0 || t.y > 0 || t.x + t.w < width_ || t.y + t.h < height_) return false;
  const PixelRect& s = op.copy.source;
  return op.texture->Opaque(s.x, s.y, s.w, s.h) && op.texture->Upload(renderer_);
}

int DrawPlan::Draw() {
  if (!renderer_) return 0;
  covered_.Reset(height_);
  pieces_.clear();
  // Nothing behind the nearest picture that paints opaque texels over the whole target is even looked
  // at (its pictures are not uploaded, nor scaled copies made for them).
  size_t behind = 0;
  for (size_t i = ops_.size(); i-- > 0;)
    if (FillsTarget(ops_[i])) {
      behind = i;
      break;
    }
  for (size_t i = behind; i < ops_.size(); ++i)
    if (ops_[i].kind == OpKind::Copy) Prepare(ops_[i]);
  // From the front back: what each one draws is known once everything in front of it is.
  for (size_t i = ops_.size(); i-- > 0;) {
    Op& op = ops_[i];
    op.shown = false;
    op.pieceCount = 0;
    if (i < behind) continue;
    if (op.kind == OpKind::Clear) {
      op.shown = plain_ || !covered_.Rect(0, 0, width_, height_);
      for (int y = 0; y < height_; ++y) covered_.Add(y, 0, width_);
    } else if (op.kind == OpKind::Copy) {
      PlanCopy(op);
    } else {
      PlanTriangles(op);
    }
  }
  int hidden = 0;
  for (const Op& op : ops_) {
    if (op.kind == OpKind::Clear) {
      if (!op.shown) continue;
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
      SDL_RenderClear(renderer_);
    } else if (op.kind == OpKind::Triangles) {
      if (!op.shown) {
        hidden += op.quad;
        continue;
      }
      if (op.indexCount == 0) continue;
      SDL_Texture* tex = op.texture ? op.texture->Upload(renderer_) : nullptr;
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      const int last = *std::max_element(indices_.begin() + op.firstIndex,
                                         indices_.begin() + op.firstIndex + op.indexCount);
      SDL_RenderGeometry(renderer_, tex,
                         reinterpret_cast<const SDL_Vertex*>(vertices_.data() + op.firstVertex), last + 1,
                         indices_.data() + op.firstIndex, op.indexCount);
    } else {
      if (!op.shown) {
        ++hidden;
        continue;
      }
      for (int p = op.firstPiece; p < op.firstPiece + op.pieceCount; ++p) {
        const Piece& c = pieces_[p];
        if (c.tinted) {
          SDL_RenderFlush(renderer_);  // what SDL holds goes first
          if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) continue;
          BlendTinted(c.tinted + static_cast<size_t>(c.sy) * c.sw + c.sx, c.sw,
                      static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(c.dy) * surface_->pitch +
                          c.dx * 4,
                      surface_->pitch, c.dw, c.dh, surfaceAlpha_);
          if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
          continue;
        }
        SDL_SetTextureBlendMode(c.from, static_cast<SDL_BlendMode>(c.blend));
        SDL_SetTextureColorMod(c.from, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.from, c.color.a);
        const SDL_Rect src{c.sx, c.sy, c.sw, c.sh}, dst{c.dx, c.dy, c.dw, c.dh};
        SDL_RenderCopy(renderer_, c.from, &src, &dst);
      }
    }
  }
  return hidden;
}

}  // namespace vel
