/*
 * Lays out one text, caches its glyph quads and draws them with optional shadow and outline. Its
 * fields are written directly, without notification, so LayoutOutdated compares them with the
 * snapshot taken by the last Rebuild. OnLateFrame, WorldBounds and BuildQuads make this check
 * before they rely on shown_. Measurements of other texts run through SettingsMeasure on a
 * separate generator, measuring_, and so leave the shown layout alone.
 */
#include "text/ui_text_renderer.h"

#include <algorithm>

#include "text/text_draw.h"

namespace vel {

// Answers the fitting passes with the renderer's settings, replacing the box. Settings are read
// anew on each call, so a field changed in between takes effect. It refers back to the renderer
// that owns it and must not outlive it.
class UiTextRenderer::SettingsMeasure : public UiTextMeasure {
 public:
  explicit SettingsMeasure(UiTextRenderer& r) : r_(r) {}
  float PreferredWidth(std::u16string_view text, Vector2 box) override {
    return r_.measuring_.GetPreferredWidth(text, r_.Settings(box));
  }
  float PreferredHeight(std::u16string_view text, Vector2 box) override {
    return r_.measuring_.GetPreferredHeight(text, r_.Settings(box));
  }
  std::vector<float> CharacterLineY(std::u16string_view text, Vector2 box) override {
    // Every line counts here, also the ones a truncating box would not draw.
    UiTextSettings s = r_.Settings(box);
    s.verticalOverflow = VerticalOverflow::Overflow;
    r_.measuring_.Populate(text, s);
    // Copied out because the next measurement populates the same generator again.
    std::vector<float> y;
    y.reserve(r_.measuring_.Characters().size());
    for (const UiCharRecord& c : r_.measuring_.Characters()) y.push_back(c.cursorPos.y);
    return y;
  }
  bool WrapsLines() const override { return r_.horizontalOverflow == HorizontalOverflow::Wrap; }

 private:
  UiTextRenderer& r_;
};

// Defaulted below SettingsMeasure, so that its complete type is known where the owned object is
// destroyed.
UiTextRenderer::UiTextRenderer() = default;
UiTextRenderer::~UiTextRenderer() = default;

void UiTextRenderer::Fields(FieldTable<UiTextRenderer>& t) {
  t.Inherit<Renderer>();
  t.Add("text", &UiTextRenderer::text);
  // Registers the family name; ResolvedFont turns it into a font object.
  t.Add("font", &UiTextRenderer::fontFamily);
  t.Add("fontSize", &UiTextRenderer::fontSize);
  t.Add("fontStyle", &UiTextRenderer::fontStyle);
  t.Add("lineSpacing", &UiTextRenderer::lineSpacing);
  t.Add("richText", &UiTextRenderer::richText);
  t.Add("alignment", &UiTextRenderer::alignment);
  t.Add("alignByGeometry", &UiTextRenderer::alignByGeometry);
  t.Add("rectSize", &UiTextRenderer::rectSize);
  t.Add("pivot", &UiTextRenderer::pivot);
  t.Add("horizontalOverflow", &UiTextRenderer::horizontalOverflow);
  t.Add("verticalOverflow", &UiTextRenderer::verticalOverflow);
  t.Add("resizeForBestFit", &UiTextRenderer::resizeForBestFit);
  t.Add("bestFitMin", &UiTextRenderer::bestFitMin);
  t.Add("bestFitMax", &UiTextRenderer::bestFitMax);
}

// Looks the font up again only when the family name changes, which matters because every
// LayoutOutdated check past the first layout may come through here. A lookup that gave nothing is
// repeated on the next call.
std::shared_ptr<Font> UiTextRenderer::ResolvedFont() const {
  if (!font_ || fontFor_ != fontFamily) {
    font_ = FontLibrary::Shared().Get(fontFamily);
    fontFor_ = fontFamily;
  }
  return font_;
}

UiTextSettings UiTextRenderer::Settings() const { return Settings(rectSize); }

// Copies the fields into a snapshot with the given box. A new field that influences layout has to
// be added both here and in LayoutOutdated, or changing it would not trigger a new layout.
UiTextSettings UiTextRenderer::Settings(Vector2 box) const {
  UiTextSettings s;
  s.font = ResolvedFont();
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.alignment = alignment;
  s.alignByGeometry = alignByGeometry;
  s.extents = box;
  s.pivot = pivot;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.resizeForBestFit = resizeForBestFit;
  s.bestFitMin = bestFitMin;
  s.bestFitMax = bestFitMax;
  s.color = color;
  return s;
}

const UiTextGenerator& UiTextRenderer::Rebuild() {
  // Has to be asked before the snapshot is overwritten, since afterwards nothing would differ.
  const bool moved = LayoutOutdated();
  laidOut_ = Settings();
  laidOutText_ = text;
  everLaidOut_ = true;
  // Runs even when nothing changed, so each caller of Rebuild pays for a full layout.
  shown_.Populate(text, laidOut_);
  glyphQuadsValid_ = false;
  if (moved) BoundsChanged();
  return shown_;
}

bool UiTextRenderer::LayoutOutdated() const {
  if (!everLaidOut_) return true;
  const UiTextSettings& a = laidOut_;
  // Colour is left out on purpose of cost: BuildQuads recolours the existing layout instead of
  // making a new one.
  return laidOutText_ != text || a.font != ResolvedFont() || a.fontSize != fontSize ||
         a.fontStyle != fontStyle || a.lineSpacing != lineSpacing || a.richText != richText ||
         a.alignment != alignment || a.alignByGeometry != alignByGeometry || a.extents != rectSize ||
         a.pivot != pivot || a.horizontalOverflow != horizontalOverflow ||
         a.verticalOverflow != verticalOverflow || a.resizeForBestFit != resizeForBestFit ||
         a.bestFitMin != bestFitMin || a.bestFitMax != bestFitMax;
}

void UiTextRenderer::OnLateFrame() {
  // Several field changes since the last check are covered by one layout.
  if (LayoutOutdated()) Rebuild();
}

Rect UiTextRenderer::WorldBounds() {
  if (LayoutOutdated()) Rebuild();
  // The rectangle lies around the pivot: pivot (0.5, 0.5) with size 200 x 100 starts at (-100,
  // -50).
  Rect local{-pivot.x * rectSize.x, -pivot.y * rectSize.y, rectSize.x, rectSize.y};
  const Rect drawn = shown_.RectExtents();
  // Text that overflows widens the bounds: drawn from -120 to 90 over a rectangle from -100 to
  // 100, the result runs from -120 to 100. An empty extent is ignored so that its position cannot
  // stretch them.
  if (drawn.width > 0 || drawn.height > 0) {
    const float x0 = std::min(local.x, drawn.x), y0 = std::min(local.y, drawn.y);
    local = {x0, y0, std::max(local.xMax(), drawn.xMax()) - x0, std::max(local.yMax(), drawn.yMax()) - y0};
  }
  return WorldBoxOf(*transform(), local);
}

void UiTextRenderer::Draw(DrawList& list) {
  // The pixel scale is worked out at each draw; when it differs from the cached one, BuildQuads
  // makes new quads.
  DrawGlyphQuads(list, *transform(), BuildQuads(PixelsPerLocalUnit(list, *transform())));
}

UiTextMeasure& UiTextRenderer::Measure() {
  // Created on first use and kept, so callers get the same object for the renderer's lifetime.
  if (!measure_) measure_ = std::make_unique<SettingsMeasure>(*this);
  return *measure_;
}

std::vector<GlyphQuad> UiTextRenderer::BuildQuads(float pixelsPerUnit) {
  if (!Enabled()) return {};
  if (LayoutOutdated()) {
    Rebuild();
  } else if (laidOut_.color != color) {
    laidOut_.color = color;
    shown_.Recolor(color);
    glyphQuadsValid_ = false;
  }
  const GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
  // Cached quads hold for one pixel scale and one atlas generation; a change in either makes them
  // stale even if the text is the same.
  if (!glyphQuadsValid_ || glyphQuadsScale_ != pixelsPerUnit || glyphQuadsAtlas_ != atlas.Generation()) {
    glyphQuads_ = shown_.BuildQuads(pixelsPerUnit);
    glyphQuadsScale_ = pixelsPerUnit;
    glyphQuadsAtlas_ = atlas.Generation();  // after the build, which may have filled the atlas
    glyphQuadsValid_ = true;
  }
  const std::vector<GlyphQuad>& glyphs = glyphQuads_;
  std::vector<GlyphQuad> out;
  auto toBytes = [](Color c) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because
    // converting an out-of-range float to uint8_t is undefined.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return Color32{b(c.r), b(c.g), b(c.b), b(c.a)};
  };
  // Shadow, outline and glyphs are appended in this order, so that drawing in sequence leaves the
  // letters on top. Both effects are built from the plain glyphs and are not cached, so a new
  // effect colour or distance needs no invalidation.
  if (auto* shadow = GetComponent<TextShadow>(); shadow && shadow->Enabled()) {
    auto q = ShadowQuads(glyphs, shadow->effectDistance, toBytes(shadow->effectColor));
    out.insert(out.end(), q.begin(), q.end());
  }
  if (auto* outline = GetComponent<TextOutline>(); outline && outline->Enabled()) {
    auto q = OutlineQuads(glyphs, outline->effectDistance, toBytes(outline->effectColor));
    out.insert(out.end(), q.begin(), q.end());
  }
  out.insert(out.end(), glyphs.begin(), glyphs.end());
  return out;
}

void TextShadow::Fields(FieldTable<TextShadow>& t) {
  t.Add("effectColor", &TextShadow::effectColor);
  t.Add("effectDistance", &TextShadow::effectDistance);
}

void TextOutline::Fields(FieldTable<TextOutline>& t) {
  t.Add("effectColor", &TextOutline::effectColor);
  t.Add("effectDistance", &TextOutline::effectDistance);
}

void TextCanvas::Fields(FieldTable<TextCanvas>& t) {
  // The same field that UiText::SetCanvasOverrideSorting writes, so the registered value and the
  // run-time call share one state.
  t.Add("overrideSorting", &TextCanvas::overrideSorting);
  t.Add("sortingOrder", &TextCanvas::sortingOrder);
}

}  // namespace vel
