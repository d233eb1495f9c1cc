#include "text/rich_text_renderer.h"

#include <algorithm>

#include "platform/text/text_types.h"

namespace vel {

void RichTextRenderer::Fields(FieldTable<RichTextRenderer>& t) {
  t.Add("text", &RichTextRenderer::text);
  t.Add("font", &RichTextRenderer::fontFamily);
  t.Add("size", &RichTextRenderer::size);
  t.Add("style", &RichTextRenderer::style);
  t.Add("color", &RichTextRenderer::color);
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
  if (!font_ || fontFor_ != fontFamily) {
    font_ = FontLibrary::Shared().Get(fontFamily);
    fontFor_ = fontFamily;
  }
  RichTextSettings s;
  s.font = font_;
  s.size = size;
  s.style = style;
  s.color = color;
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
  generator_.Rebuild(text, Settings());
  return generator_;
}

std::vector<GlyphQuad> RichTextRenderer::BuildQuads(float pixelsPerUnit) {
  if (!Enabled()) return {};
  Rebuild();
  std::vector<GlyphQuad> glyphs = generator_.BuildQuads(pixelsPerUnit);
  if (!material || !material->shadow) return glyphs;
  const Color c = material->shadowColor;
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // The shadow distance is in tenths of the font size, down and to the right.
  const float d = material->shadowDistance * size * 0.1f;
  std::vector<GlyphQuad> out = ShadowQuads(glyphs, {d, -d}, {b(c.r), b(c.g), b(c.b), b(c.a)});
  out.insert(out.end(), glyphs.begin(), glyphs.end());
  return out;
}

}  // namespace vel
