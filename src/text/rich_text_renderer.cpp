/*
 * Keeps one generator's layout in step with public fields that callers write freely. Writing a
 * field lays nothing out: LayoutOutdated compares the fields with the snapshot taken by the last
 * Rebuild, and the late frame, the bounds query and the quad building lay out again only when they
 * differ. Sizes and records read from the generator therefore describe the last Rebuild, not
 * fields written since.
 */
#include "text/rich_text_renderer.h"

#include <algorithm>

#include "platform/text/text_types.h"
#include "text/text_draw.h"

namespace vel {

void RichTextRenderer::Fields(FieldTable<RichTextRenderer>& t) {
  t.Inherit<Renderer>();
  t.Add("text", &RichTextRenderer::text);
  t.Add("font", &RichTextRenderer::fontFamily);
  t.Add("size", &RichTextRenderer::size);
  t.Add("style", &RichTextRenderer::style);
  t.Add("color32", &RichTextRenderer::color32);
  t.Add("lineSpacing", &RichTextRenderer::lineSpacing);
  t.Add("characterSpacing", &RichTextRenderer::characterSpacing);
  t.Add("richText", &RichTextRenderer::richText);
  t.Add("wrapWidth", &RichTextRenderer::wrapWidth);
  t.Add("heightLimit", &RichTextRenderer::heightLimit);
  t.Add("limitMode", &RichTextRenderer::limitMode);
  t.Add("alignment", &RichTextRenderer::alignment);
  t.Add("anchor", &RichTextRenderer::anchor);
  t.Add("baseOffset", &RichTextRenderer::baseOffset);
  t.Add("bestFit", &RichTextRenderer::bestFit);
}

const RichTextMaterial& RichTextRenderer::DefaultShadowMaterial() {
  static const RichTextMaterial material{.shadow = true, .shadowColor = {0, 0, 0, 1}, .shadowDistance = 1};
  return material;
}

RichTextSettings RichTextRenderer::Settings() const {
  // The font is looked up again only when fontFamily has changed since the last lookup; the cache
  // is mutable so that this const method can fill it.
  if (!font_ || fontFor_ != fontFamily) {
    font_ = FontLibrary::Shared().Get(fontFamily);
    fontFor_ = fontFamily;
  }
  RichTextSettings s;
  s.font = font_;
  s.size = size;
  s.style = style;
  // Channel times tint, clamped and rounded: 255 tinted by 0.5 gives 127.5, plus 0.5 and cut to
  // 128.
  auto mul = [](uint8_t a, float b) { return static_cast<uint8_t>(a * std::clamp(b, 0.0f, 1.0f) + 0.5f); };
  s.color = {mul(color32.r, color.r), mul(color32.g, color.g), mul(color32.b, color.b),
             mul(color32.a, color.a)};
  s.lineSpacing = lineSpacing;
  s.characterSpacing = characterSpacing;
  s.richText = richText;
  s.wrapWidth = wrapWidth;
  s.heightLimit = heightLimit;
  s.limitMode = limitMode;
  s.alignment = alignment;
  s.anchor = anchor;
  s.baseOffset = baseOffset;
  return s;
}

const RichTextGenerator& RichTextRenderer::Rebuild() {
  // Compared before the snapshot is overwritten; afterwards the two would match and BoundsChanged
  // would not be called.
  const bool moved = LayoutOutdated();
  laidOut_ = Settings();
  laidOutText_ = text;
  everLaidOut_ = true;
  generator_.Rebuild(text, laidOut_);
  if (moved) BoundsChanged();
  return generator_;
}

// Colour is not compared, because BuildQuads handles a colour change without a new layout.
// Settings() refreshes the cached font first, so a new fontFamily shows up in the font comparison.
bool RichTextRenderer::LayoutOutdated() const {
  if (!everLaidOut_) return true;
  const RichTextSettings& a = laidOut_;
  return laidOutText_ != text || a.font != Settings().font || a.size != size || a.style != style ||
         a.lineSpacing != lineSpacing || a.characterSpacing != characterSpacing || a.richText != richText ||
         a.wrapWidth != wrapWidth || a.heightLimit != heightLimit || a.limitMode != limitMode ||
         a.alignment != alignment || a.anchor != anchor || a.baseOffset != baseOffset;
}

void RichTextRenderer::OnLateFrame() {
  if (LayoutOutdated()) Rebuild();
}

Rect RichTextRenderer::WorldBounds() {
  if (LayoutOutdated()) Rebuild();
  // Records are in layout space; the object's space adds the anchor offset.
  const Vector2 off = generator_.AnchorOffset();
  // y runs down from 0, so a 40 by 10 layout starts as x 0 to 40 and y -10 to 0; records that
  // reach outside widen it.
  float x0 = 0, x1 = generator_.PreferredWidth(), y0 = -generator_.PreferredHeight(), y1 = 0;
  for (const RichCharRecord& r : generator_.Records()) {
    x0 = std::min(x0, r.bottomLeft.x);
    x1 = std::max(x1, r.bottomRight.x);
    y0 = std::min(y0, r.bottomLeft.y);
    y1 = std::max(y1, r.position.y + size);
  }
  return WorldBoxOf(*transform(), {x0 + off.x, y0 + off.y, x1 - x0, y1 - y0});
}

void RichTextRenderer::Draw(DrawList& list) {
  DrawGlyphQuads(list, *transform(), BuildQuads(PixelsPerLocalUnit(list, *transform())));
}

std::vector<GlyphQuad> RichTextRenderer::BuildQuads(float pixelsPerUnit) {
  if (!Enabled()) return {};
  if (LayoutOutdated()) {
    Rebuild();
  } else if (const Color32 c = Settings().color; c != laidOut_.color) {
    // The snapshot takes the new colour too, or the next call would recolour the same glyphs
    // again.
    laidOut_.color = c;
    generator_.Recolor(c);
  }
  std::vector<GlyphQuad> glyphs = generator_.BuildQuads(pixelsPerUnit);
  if (!material || !material->shadow) return glyphs;
  const Color c = material->shadowColor;
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // The shadow distance is in tenths of the font size, down and to the right.
  const float d = material->shadowDistance * size * 0.1f;
  // Shadows go in first so that the glyphs, later in the list, are drawn over them. Distance 1 at
  // size 30 shifts them by 3 units.
  std::vector<GlyphQuad> out = ShadowQuads(glyphs, {d, -d}, {b(c.r), b(c.g), b(c.b), b(c.a)});
  out.insert(out.end(), glyphs.begin(), glyphs.end());
  return out;
}

}  // namespace vel
