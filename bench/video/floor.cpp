/*
 * Turns built draw lists into a flat list of SDL calls and replays it. Add does the costly part
 * ahead of time: it sorts each quad into nothing, a rectangle copy or geometry, and settles
 * texture, blend mode and clipping. Draw then only walks the items in the order they were added,
 * so lists must be added from back to front. The items hold SDL textures they do not own, which
 * must stay alive, with the renderer, until the last Draw.
 */
#include "floor.h"

#include <algorithm>

#include "platform/video/rect_copy.h"
#include "platform/video/texture.h"

namespace vel::bench {

void Floor::Add(const DrawList& list, SDL_Renderer* renderer, bool prescaled) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  for (const DrawBatch& b : list.Batches()) {
    Texture* t = b.texture;
    SDL_Texture* tex = t ? t->Upload(renderer) : nullptr;
    for (int q = b.firstIndex; q < b.firstIndex + b.indexCount; q += 6) {
      // Six indices make a quad whose two triangles share a diagonal, so offsets 0, 1, 2 and 5
      // give the four distinct corners.
      const DrawVertex c[4] = {v[idx[q]], v[idx[q + 1]], v[idx[q + 2]], v[idx[q + 5]]};
      RectCopy copy;
      const QuadShape shape = tex ? AsRectCopy(c, t->Width(), t->Height(), w, h, copy) : QuadShape::Geometry;
      if (shape == QuadShape::Empty) continue;
      Item item;
      item.texture = tex;
      item.color = {c[0].color.r, c[0].color.g, c[0].color.b, c[0].color.a};
      if (shape == QuadShape::Geometry) {
        // `firstIndex` marks the item as geometry for Draw. The indices are offset by `base`, as
        // all quads share one vertex array.
        item.firstIndex = static_cast<int>(indices_.size());
        const int base = static_cast<int>(vertices_.size());
        for (const DrawVertex& d : c) vertices_.push_back({{d.x, d.y}, item.color, {d.u, d.v}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        ++triangles_;
      } else {
        // `copy.source` of a mirrored quad is measured in the mirrored picture; `own` is the same
        // area in the unmirrored one. With width 64, x 10 and w 20 it starts at 64 - 10 - 20 = 34.
        // It is taken now because the source is cut below.
        PixelRect own = copy.source;
        if (copy.mirrored) own.x = t->Width() - own.x - own.w;
        const bool scaled = copy.source.w != copy.target.w || copy.source.h != copy.target.h;
        SDL_Texture* ready = nullptr;
        if (prescaled && scaled) {
          // The texture's own cache makes a scaled copy when asked for twice.
          t->UploadScaled(renderer, copy.source, copy.mirrored, copy.target.w, copy.target.h);
          ready = t->UploadScaled(renderer, copy.source, copy.mirrored, copy.target.w, copy.target.h);
        }
        // The scaled copy has one pixel for each target pixel, so cutting to the screen needs no
        // scaling. A target at x -10, 50 wide, becomes source x 10 and target x 0, both 40 wide.
        if (ready) {
          const PixelRect& d = copy.target;
          const int x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
          const int x1 = std::min(d.x + d.w, w), y1 = std::min(d.y + d.h, h);
          copy.source = {x0 - d.x, y0 - d.y, x1 - x0, y1 - y0};
          copy.target = {x0, y0, x1 - x0, y1 - y0};
          item.texture = ready;
        } else {
          if (!CutToTarget(copy, w, h)) continue;
          if (copy.mirrored) item.texture = t->UploadMirrored(renderer);
        }
        // Blending is dropped only if the tint's alpha is full and the picture has no see-through
        // pixel in that area.
        const bool opaque = item.color.a == 255 && t->Opaque(own.x, own.y, own.w, own.h);
        item.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        item.src = {copy.source.x, copy.source.y, copy.source.w, copy.source.h};
        item.dst = {copy.target.x, copy.target.y, copy.target.w, copy.target.h};
        ++copies_;
      }
      items_.push_back(item);
    }
  }
}

void Floor::Draw(SDL_Renderer* renderer, SDL_Color clear) const {
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer);
  for (const Item& i : items_) {
    if (i.firstIndex >= 0) {
      // An earlier copy may have left this texture unblended, as the mode belongs to the texture
      // and not to the call.
      if (i.texture) SDL_SetTextureBlendMode(i.texture, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer, i.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data() + i.firstIndex, 6);
      continue;
    }
    // Items can share a texture yet differ in blend and tint, so all three are set before each
    // copy.
    SDL_SetTextureBlendMode(i.texture, i.blend);
    SDL_SetTextureColorMod(i.texture, i.color.r, i.color.g, i.color.b);
    SDL_SetTextureAlphaMod(i.texture, i.color.a);
    SDL_RenderCopy(renderer, i.texture, &i.src, &i.dst);
  }
  SDL_RenderFlush(renderer);
}

}  // namespace vel::bench
