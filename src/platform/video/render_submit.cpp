// Handing a built draw list to SDL: upright quads as rectangle copies (unblended where the picture
// is opaque there), the rest as triangles, in the list's order. The software renderer blends a
// scaled copy several times slower than an unscaled one, so there pictures drawn at the same size
// frame after frame (tiles, backgrounds, the HUD) are copied from a scaled copy kept for them.
// Whatever lies behind an opaque copy that fills the whole target (a menu's background) is not
// handed over at all: it would be painted over pixel for pixel.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/video/rect_copy.h"
#include "platform/video/render_system.h"
#include "platform/video/texture.h"

namespace vel {
namespace {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "draw vertices are handed to SDL as they are");

// SDL's software triangle filler loses its texture coordinates on triangles of many hundred pixels
// and reads outside the texture (another texture's pixels show up, or it crashes), so quads that
// still go as triangles (turned ones) are handed over in pieces of at most this many pixels a side.
constexpr float kMaxPiecePixels = 256;

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The part of the unit square [0, 1]² that a quad (corners bottom-left, top-left, top-right,
// bottom-right, an affine picture of the square) shows inside a target of width × height pixels:
// the bounds of where the target's corners fall in the square. False when none of it can show.
bool VisibleRange(const SDL_Vertex c[4], int width, int height, float& s0, float& s1, float& t0, float& t1) {
  const double ex = c[3].position.x - c[0].position.x, ey = c[3].position.y - c[0].position.y;  // s
  const double fx = c[1].position.x - c[0].position.x, fy = c[1].position.y - c[0].position.y;  // t
  const double det = ex * fy - ey * fx;
  if (!(std::abs(det) > 1e-9)) return false;  // no area: nothing to draw
  double sMin = 1, sMax = 0, tMin = 1, tMax = 0;
  for (const auto& [px, py] :
       {std::pair{0.0, 0.0}, {1.0 * width, 0.0}, {0.0, 1.0 * height}, {1.0 * width, 1.0 * height}}) {
    const double dx = px - c[0].position.x, dy = py - c[0].position.y;
    const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
    sMin = std::min(sMin, s), sMax = std::max(sMax, s), tMin = std::min(tMin, t), tMax = std::max(tMax, t);
  }
  s0 = static_cast<float>(std::clamp(sMin, 0.0, 1.0)), s1 = static_cast<float>(std::clamp(sMax, 0.0, 1.0));
  t0 = static_cast<float>(std::clamp(tMin, 0.0, 1.0)), t1 = static_cast<float>(std::clamp(tMax, 0.0, 1.0));
  return s0 < s1 && t0 < t1;
}

// Appends a quad (corners bottom-left, top-left, top-right, bottom-right) as pieces; only the pieces
// that can show in the target, so a turned quad far larger than the target costs no more than one
// that fills it.
void AddPieces(const DrawVertex q[4], int width, int height, std::vector<SDL_Vertex>& vertices,
               std::vector<int>& indices) {
  const auto* c = reinterpret_cast<const SDL_Vertex*>(q);
  float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].position.x);
    x1 = std::max(x1, c[i].position.x);
    y0 = std::min(y0, c[i].position.y);
    y1 = std::max(y1, c[i].position.y);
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
  auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float k) {
    SDL_Vertex r = a;
    r.position = {a.position.x + (b.position.x - a.position.x) * k,
                  a.position.y + (b.position.y - a.position.y) * k};
    r.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * k,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * k};
    return r;
  };
  auto at = [&](float s, float t) { return lerp(lerp(c[0], c[3], s), lerp(c[1], c[2], s), t); };
  for (int i = i0; i < i1; ++i)
    for (int j = j0; j < j1; ++j) {
      const int base = static_cast<int>(vertices.size());
      const float s0 = float(i) / nx, s1 = float(i + 1) / nx, t0 = float(j) / ny, t1 = float(j + 1) / ny;
      vertices.push_back(at(s0, t0));
      vertices.push_back(at(s0, t1));
      vertices.push_back(at(s1, t1));
      vertices.push_back(at(s1, t0));
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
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

// True when the quad is drawn as an unblended copy of opaque texels over every pixel of the target.
bool FillsTargetOpaquely(const DrawVertex c[4], Texture* texture, int targetWidth, int targetHeight) {
  if (!texture || targetWidth <= 0 || targetHeight <= 0) return false;
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;  // a cheap look first: most quads are small
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  if (x0 > 0.5f || y0 > 0.5f || x1 < targetWidth - 0.5f || y1 < targetHeight - 0.5f) return false;
  if (c[0].color.a != 255) return false;
  RectCopy copy;
  if (AsRectCopy(c, texture->Width(), texture->Height(), targetWidth, targetHeight, copy) != QuadShape::Copy)
    return false;
  const PixelRect& t = copy.target;
  if (copy.mirrored || t.x > 0 || t.y > 0 || t.x + t.w < targetWidth || t.y + t.h < targetHeight)
    return false;
  return texture->Opaque(copy.source.x, copy.source.y, copy.source.w, copy.source.h);
}

// Index (into the list's indices) of the nearest quad that fills the target opaquely; 0 when none does.
int FirstShownQuad(const DrawList& list, SDL_Renderer* renderer, int targetWidth, int targetHeight) {
  const auto& batches = list.Batches();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (int q = b->firstIndex + b->indexCount - 6; q >= b->firstIndex; q -= 6) {
      DrawVertex c[4];
      QuadAt(list, q, c);
      if (FillsTargetOpaquely(c, b->texture, targetWidth, targetHeight) && b->texture->Upload(renderer))
        return q;
    }
  return 0;
}

}  // namespace

int RenderSystem::Submit(const DrawList& list, SDL_Renderer* renderer) {
  int targetWidth = 0, targetHeight = 0;
  SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight);
  const int firstShown = FirstShownQuad(list, renderer, targetWidth, targetHeight);
  int hidden = 0;
  // A renderer that scales every pixel on the CPU draws scaled pictures from scaled copies.
  SDL_RendererInfo info;
  const bool cpu = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Quads waiting to go as triangles, in order.
  static std::vector<SDL_Vertex> pieces;
  static std::vector<int> triangles;
  for (const DrawBatch& b : list.Batches()) {
    if (b.firstIndex + b.indexCount <= firstShown) {
      hidden += b.indexCount / 6;
      continue;
    }
    Texture* texture = b.texture;
    SDL_Texture* tex = texture ? texture->Upload(renderer) : nullptr;
    SDL_Texture* mirrored = nullptr;
    pieces.clear();
    triangles.clear();
    auto flushTriangles = [&] {
      if (triangles.empty()) return;
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer, tex, pieces.data(), static_cast<int>(pieces.size()), triangles.data(),
                         static_cast<int>(triangles.size()));
      pieces.clear();
      triangles.clear();
    };
    for (int q = b.firstIndex; q < b.firstIndex + b.indexCount; q += 6) {
      if (q < firstShown) {
        ++hidden;
        continue;
      }
      // A quad is the four vertices idx[q], idx[q+1], idx[q+2], idx[q+5] (0, 1, 2, 0, 2, 3).
      DrawVertex c[4];
      QuadAt(list, q, c);
      RectCopy copy;
      const QuadShape shape =
          tex ? AsRectCopy(c, texture->Width(), texture->Height(), targetWidth, targetHeight, copy)
              : QuadShape::Geometry;
      if (shape == QuadShape::Empty) continue;
      if (shape == QuadShape::Geometry) {
        AddPieces(c, targetWidth, targetHeight, pieces, triangles);
        continue;
      }
      flushTriangles();
      const Color32 color = c[0].color;
      SDL_Texture* from = nullptr;
      SDL_Rect src, dst;  // of a prescaled copy
      const bool scaled = copy.source.w != copy.target.w || copy.source.h != copy.target.h;
      SDL_Texture* prescaled = scaled && cpu ? texture->UploadScaled(renderer, copy.source, copy.mirrored,
                                                                     copy.target.w, copy.target.h)
                                             : nullptr;
      if (prescaled) {
        // One target pixel a pixel of the scaled copy: the cut to the target is exact.
        const PixelRect& t = copy.target;
        const int x0 = std::max(t.x, 0), y0 = std::max(t.y, 0);
        const int x1 = std::min(t.x + t.w, targetWidth), y1 = std::min(t.y + t.h, targetHeight);
        src = {x0 - t.x, y0 - t.y, x1 - x0, y1 - y0};
        dst = {x0, y0, x1 - x0, y1 - y0};
        from = prescaled;
      } else {
        if (!CutToTarget(copy, targetWidth, targetHeight)) continue;
        from = tex;
        if (copy.mirrored) {
          if (!mirrored) mirrored = texture->UploadMirrored(renderer);
          from = mirrored;
        }
      }
      if (!from) continue;
      PixelRect own = copy.source;  // the texels drawn, in the picture as loaded
      if (copy.mirrored) own.x = texture->Width() - own.x - own.w;
      const bool opaque = color.a == 255 && texture->Opaque(own.x, own.y, own.w, own.h);
      SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(from, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(from, color.a);
      if (prescaled) {
        SDL_RenderCopy(renderer, from, &src, &dst);
        continue;
      }
      RectCopy parts[9];
      const int n = SplitOversized(copy, targetWidth, targetHeight, parts);
      for (int i = 0; i < n; ++i) {
        const SDL_Rect pieceSource = ToSdl(parts[i].source), pieceTarget = ToSdl(parts[i].target);
        SDL_RenderCopy(renderer, from, &pieceSource, &pieceTarget);
      }
    }
    flushTriangles();
  }
  return hidden;
}

}  // namespace vel
