/*
 * Draws a text view's container frame and then its glyphs over it. The view's concrete type
 * decides which renderer supplies the quads and which transform carries them to world space, while
 * the frame is in world units from the start. Glyph textures come from the shared font atlas.
 * pixelsPerUnit sets both the frame's thickness and the glyph resolution, so it must be non-zero
 * and match the picture's scale.
 */
#include "tools/text_layout/text_drawer.h"

#include <vector>

#include "platform/text/font.h"
#include "platform/video/draw_list.h"
#include "platform/video/texture.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"

namespace vel {

// A container at x = -300 and 600 wide gives a box from -900 to 900, one container size of slack
// on each side.
Rect TextDrawer::WorldBounds() {
  // Text may overflow its container; the pass only needs a box that covers what is drawn.
  return {container.x - container.width, container.y - container.height, container.width * 3,
          container.height * 3};
}

void TextDrawer::Draw(DrawList& list) {
  DrawFrame(list);
  DrawGlyphs(list);
}

void TextDrawer::DrawFrame(DrawList& list) {
  Texture* white = TextureCache::FromPixels(this, 0, 1, 1, white_, 1);
  const float t = 1.0f / pixelsPerUnit;  // one picture pixel
  const Rect& c = container;
  const Rect edges[4] = {{c.x - t, c.y - t, c.width + 2 * t, t},
                         {c.x - t, c.yMax(), c.width + 2 * t, t},
                         {c.x - t, c.y, t, c.height},
                         {c.xMax(), c.y, t, c.height}};
  const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (const Rect& e : edges) {
    const Vector2 corners[4] = {{e.x, e.y}, {e.x, e.yMax()}, {e.xMax(), e.yMax()}, {e.xMax(), e.y}};
    list.AddQuad(white, corners, uv, ToColor32(frameColor));
  }
}

void TextDrawer::DrawGlyphs(DrawList& list) {
  std::vector<GlyphQuad> quads;
  Transform* at = nullptr;
  if (auto* ui = dynamic_cast<UiText*>(view); ui && ui->Renderer()) {
    // Renderer units are scaled by the view's font scale on the way to the parent.
    quads = ui->Renderer()->BuildQuads(pixelsPerUnit * ui->FontScale());
    at = ui->transform();
  } else if (auto* stm = dynamic_cast<StmText*>(view); stm && stm->Renderer()) {
    quads = stm->Renderer()->BuildQuads(pixelsPerUnit);
    at = stm->transform();
  }
  // With no view, another kind of view or one without a renderer, the frame is all that gets
  // drawn.
  if (!at) return;
  GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
  const std::vector<GlyphPage>& pages = atlas.Pages();
  for (const GlyphQuad& q : quads) {
    // Quads naming a page the atlas does not hold are skipped, which keeps the index below in
    // range.
    if (q.page < 0 || q.page >= static_cast<int>(pages.size())) continue;
    const GlyphPage& p = pages[q.page];
    Texture* tex = TextureCache::FromPixels(&atlas, q.page, p.width, p.height, p.rgba.data(), p.version);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = at->TransformPoint({q.corners[i].x, q.corners[i].y, 0});
    list.AddQuad(tex, corners, q.uv, q.color);
  }
}

}  // namespace vel
