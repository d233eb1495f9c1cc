#pragma once
// The UI text renderer: a text laid out by the UI text generator in a rectangle around the object's
// position, in renderer units (font size 50 is the design size). It keeps one generator, made
// current by Rebuild, and draws its glyph quads (with its shadow and outline effects). `color`
// (from Renderer) is the text colour.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_table.h"
#include "platform/text/font.h"
#include "platform/text/text_types.h"
#include "platform/text/ui_text_generator.h"
#include "platform/video/renderable.h"
#include "text/ui_text_passes.h"

namespace vel {

class UiTextRenderer : public Renderer {
 public:
  std::u16string text;
  std::string fontFamily{kFamilyNotoSans};
  float fontSize = 50;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  Vector2 rectSize{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool resizeForBestFit = false;
  int bestFitMin = 10;
  int bestFitMax = 40;
  UiTextRenderer();
  ~UiTextRenderer() override;
  static void Fields(FieldTable<UiTextRenderer>& t);

  // The generator's input for the current fields, laid out in `box` (the rectangle when not given).
  UiTextSettings Settings() const;
  UiTextSettings Settings(Vector2 box) const;
  // Lays the current text out again; the generator's records then describe it.
  const UiTextGenerator& Rebuild();
  // A generator for measuring other texts with these settings (the shown layout stays).
  UiTextGenerator& MeasuringGenerator() { return measuring_; }
  // Measuring through this renderer's settings, for the fitting passes.
  UiTextMeasure& Measure();

  // Glyph quads in renderer units around the object's origin, shadow and outline included. The text
  // is laid out again only when the layout is outdated; a new colour only recolours it.
  std::vector<GlyphQuad> BuildQuads(float pixelsPerUnit);
  // The shown layout, as the last draw (or Rebuild) left it.
  const UiTextGenerator& Shown() const { return shown_; }

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  // Lays the text out again when a field changed since the last layout, so the drawing pass sees it.
  void OnLateFrame() override;

 private:
  class SettingsMeasure;
  std::shared_ptr<Font> ResolvedFont() const;
  mutable std::shared_ptr<Font> font_;
  mutable std::string fontFor_;
  std::u16string laidOutText_;
  UiTextSettings laidOut_;
  bool everLaidOut_ = false;
  bool LayoutOutdated() const;
  UiTextGenerator shown_;
  // The shown layout's glyph quads, for the scale and atlas they were made for.
  std::vector<GlyphQuad> glyphQuads_;
  float glyphQuadsScale_ = 0;
  uint64_t glyphQuadsAtlas_ = 0;
  bool glyphQuadsValid_ = false;
  UiTextGenerator measuring_;
  std::unique_ptr<SettingsMeasure> measure_;
};

// Effects of a UI text; the component's enabled flag switches them.
class TextShadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  static void Fields(FieldTable<TextShadow>& t);
};

class TextOutline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  static void Fields(FieldTable<TextOutline>& t);
};

// A text object's own draw order.
class TextCanvas : public Component {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;
  static void Fields(FieldTable<TextCanvas>& t);
};

}  // namespace vel
