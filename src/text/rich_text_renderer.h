#pragma once
// The rich-text mesh renderer: its own markup (<c=...>), wrapping at a width with dictionary
// hyphenation, a height limit, three alignments and the nine anchors, in the parent's units (no
// scaling). It keeps one generator, made current by Rebuild, and draws its glyph quads. The text
// colour is its own 8-bit `color32`; Renderer's `color` multiplies it (white by default).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_table.h"
#include "platform/text/font.h"
#include "platform/text/rich_text_generator.h"
#include "platform/video/renderable.h"

namespace vel {

// What the renderer draws its glyphs with; the shadow variant adds a drop shadow.
struct RichTextMaterial {
  bool shadow = false;
  Color shadowColor{0, 0, 0, 1};
  float shadowDistance = 0;
};

class RichTextRenderer : public Renderer {
 public:
  std::u16string text;
  std::string fontFamily{kFamilyNotoSans};
  float size = 1;
  FontStyle style = FontStyle::Normal;
  Color32 color32{255, 255, 255, 255};
  float lineSpacing = 1;
  float characterSpacing = 0;
  bool richText = true;
  float wrapWidth = 0;
  float heightLimit = 0;
  HeightLimitMode limitMode = HeightLimitMode::Ignore;
  RichTextAlign alignment = RichTextAlign::Left;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Vector2 baseOffset{0, 0};
  bool bestFit = false;
  std::shared_ptr<const RichTextMaterial> material = std::make_shared<RichTextMaterial>();

  static void Fields(FieldTable<RichTextRenderer>& t);
  // The material the renderer comes with for shadowed text.
  static const RichTextMaterial& DefaultShadowMaterial();

  RichTextSettings Settings() const;
  // Lays the current text out; the results below then describe it.
  const RichTextGenerator& Rebuild();
  const RichTextGenerator& Generator() const { return generator_; }
  float PreferredWidth() const { return generator_.PreferredWidth(); }
  float PreferredHeight() const { return generator_.PreferredHeight(); }

  // Glyph quads in the object's space, the material's shadow included.
  std::vector<GlyphQuad> BuildQuads(float pixelsPerUnit);

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void OnLateFrame() override;

 private:
  mutable std::shared_ptr<Font> font_;
  mutable std::string fontFor_;
  bool LayoutOutdated() const;
  std::u16string laidOutText_;
  RichTextSettings laidOut_;
  bool everLaidOut_ = false;
  RichTextGenerator generator_;
};

}  // namespace vel
