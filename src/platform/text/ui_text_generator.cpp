/*
 * Lays a text out in a rectangle, measures it and turns it into textured quads. A layout parses
 * the markup, shapes the units and breaks them into lines; best fit repeats the last two steps at
 * several sizes. Populate then places the lines and stores a pen for each drawn character.
 * BuildQuads reads those pens, so it needs an earlier successful Populate to return anything, and
 * Recolor can change them without a new layout. The measuring calls work in a separate Work,
 * because the pens index into the Populate one.
 */
#include "platform/text/ui_text_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/text/font_face.h"
#include "platform/text/line_breaker.h"
#include "platform/text/quad_builder.h"
#include "platform/text/text_shaper.h"

namespace vel {
namespace {

Color32 ToColor32(Color c) {
  // Clamping first keeps the result within 0..255; 0.5 becomes 127.5 and rounds to 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

struct Work {
  MarkupResult markup;
  ShapedText shaped;
  BreakResult lines;
  ShapeDefaults defaults;
};

// Shapes and breaks the text at one size.
void LayOut(Font& font, std::u16string_view text, const UiTextSettings& s, float size, bool wantGlyphs,
            Work& w) {
  // w.markup must already be parsed from the same text; it doesn't depend on the size, so best fit
  // reuses it for each attempt.
  w.defaults.size = size;
  w.defaults.style = s.fontStyle;
  w.defaults.color = ToColor32(s.color);
  ShapeText(font, text, w.markup, w.defaults, wantGlyphs, w.shaped);
  BreakOptions options;
  if (s.horizontalOverflow == HorizontalOverflow::Wrap) options.maxWidth = std::max(0.0f, s.extents.x);
  BreakLines(font, w.shaped, w.defaults, options, w.lines);
}

// A size that is not a positive number, or a rectangle that is not finite, lays out nothing.
bool Usable(const UiTextSettings& s) {
  // Comparisons with NaN are false, so a NaN font size is refused here as well. With best fit on,
  // fontSize isn't used and so isn't tested.
  bool sizeOk =
      s.resizeForBestFit ? s.bestFitMax > 0 && s.bestFitMax <= 10000 : s.fontSize > 0 && s.fontSize <= 10000;
  return sizeOk && std::isfinite(s.extents.x) && std::isfinite(s.extents.y) && std::isfinite(s.lineSpacing);
}

bool Fits(const Work& w, const UiTextSettings& s) {
  float h = LinesHeight(w.lines.lines, w.lines.lines.size(), s.lineSpacing);
  if (h > s.extents.y + 1e-3f) return false;
  // When wrapping, the width can't rule a size out by itself; a size is too large once a word had
  // to be broken to stay within the rectangle.
  if (s.horizontalOverflow == HorizontalOverflow::Wrap) return !w.lines.brokeInsideWord;
  return w.lines.widest <= s.extents.x + 1e-3f;
}

// Lays out at the font size, or at the best-fit size; returns the size used.
int LayOutFitted(Font& font, std::u16string_view text, const UiTextSettings& s, bool wantGlyphs, Work& w,
                 int& layouts) {
  w.markup = s.richText ? ParseUiMarkup(text) : PlainMarkup(text);
  if (!s.resizeForBestFit) {
    ++layouts;
    LayOut(font, text, s, s.fontSize, wantGlyphs, w);
    return static_cast<int>(std::lround(s.fontSize));
  }
  // Binary search, which relies on smaller sizes fitting whenever a larger one does. For 10..40
  // with 23 the largest that fits, it tries 25, 17, 21, 23 and 24, and ends with best = 23. If
  // nothing fits, best stays at the lower bound.
  int lo = std::max(1, s.bestFitMin), hi = std::max(lo, s.bestFitMax), best = lo;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    ++layouts;
    LayOut(font, text, s, static_cast<float>(mid), false, w);
    if (Fits(w, s)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  ++layouts;
  // Laid out once more because w holds the last size tried, which may not be the best one, and the
  // attempts were made without glyphs.
  LayOut(font, text, s, static_cast<float>(best), wantGlyphs, w);
  return best;
}

}  // namespace

struct UiTextGenerator::Glyphs {
  struct Pen {
    int unit = 0;  // source index, or -1 for a line-end hyphen
    float x = 0, baseline = 0;
    float size = 0;
    Color32 color;
    ShapedGlyphRef hyphen;  // for unit -1
    bool tagColor = false;  // keeps its colour when the default changes
  };
  Work work;     // the Populate layout
  Work measure;  // scratch for the measuring calls
  std::vector<Pen> pens;
  std::shared_ptr<Font> font;
};

UiTextGenerator::UiTextGenerator() : glyphs_(std::make_unique<Glyphs>()) {}
UiTextGenerator::~UiTextGenerator() = default;

bool UiTextGenerator::Populate(std::u16string_view text, const UiTextSettings& s) {
  // Results are cleared before the settings are checked, so a refused call doesn't leave the
  // previous text behind.
  chars_.clear();
  lines_.clear();
  glyphs_->pens.clear();
  rectExtents_ = {};
  preferredWidth_ = preferredHeight_ = 0;
  fontSizeUsed_ = 0;
  // Shared ownership keeps the font alive for BuildQuads, since the stored glyphs refer to its
  // faces by raw pointer.
  glyphs_->font = s.font;
  if (!s.font || !Usable(s)) return false;
  Font& font = *s.font;
  Work& w = glyphs_->work;
  fontSizeUsed_ = LayOutFitted(font, text, s, true, w, layoutCount_);

  const auto& lines = w.lines.lines;
  const auto& chars = w.shaped.chars;
  preferredWidth_ = w.lines.widest;
  preferredHeight_ = LinesHeight(lines, lines.size(), s.lineSpacing);

  // Lines that fit the rectangle (the first always).
  size_t drawn = lines.size();
  if (s.verticalOverflow == VerticalOverflow::Truncate) {
    drawn = 1;
    // The small tolerance keeps a line that exceeds the rectangle merely by float rounding.
    while (drawn < lines.size() && LinesHeight(lines, drawn + 1, s.lineSpacing) <= s.extents.y + 1e-3f)
      ++drawn;
  }
  const float blockHeight = LinesHeight(lines, drawn, s.lineSpacing);
  const float xMin = -s.pivot.x * s.extents.x;
  const float yMax = (1 - s.pivot.y) * s.extents.y;
  const float ax = AnchorX(s.alignment), ay = AnchorY(s.alignment);
  // The spare height is shared out by the anchor's row. With height 100, pivot 0.5, a block of 40
  // and a middle anchor, top is 50 - 60 * 0.5 = 20 and the block ends at -20.
  float top = yMax - (s.extents.y - blockHeight) * (1 - ay);

  float left = 0, right = 0, bottom = top;
  bool first = true;
  float pen = 0, lineTop = top;
  for (size_t k = 0; k < drawn; ++k) {
    const BrokenLine& line = lines[k];
    float width = line.width;
    float inkShift = 0;
    if (s.alignByGeometry) {
      // Align the ink, not the advances: measure the first and last drawn glyphs' ink.
      int firstUnit = -1, lastUnit = -1;
      for (int u = line.start; u < line.end; ++u)
        if (chars[u].glyphCount > 0 && chars[u].kind == CharKind::Visible) {
          if (firstUnit < 0) firstUnit = u;
          lastUnit = u;
        }
      if (firstUnit >= 0) {
        const auto& g0 = w.shaped.glyphs[chars[firstUnit].glyphBegin];
        const auto& g1 = w.shaped.glyphs[chars[lastUnit].glyphBegin + chars[lastUnit].glyphCount - 1];
        float k0 = chars[firstUnit].size / g0.face->UnitsPerEm(),
              k1 = chars[lastUnit].size / g1.face->UnitsPerEm();
        float inkLeft = g0.face->GlyphInk(g0.glyph).xMin * k0 + g0.xOffset;
        float lastPen = 0;
        for (int u = line.start; u < lastUnit; ++u) lastPen += chars[u].advance;
        float inkRight = lastPen + g1.xOffset + g1.face->GlyphInk(g1.glyph).xMax * k1;
        // Moves the pen so that the ink, not the pen, meets the alignment edge. Ink from 2 to 48
        // centred in 100 gives width 46 and a pen at 27 - 2 = 25 from the left, so the ink spans
        // 27 to 73. A line without visible glyphs keeps its advance width and no shift.
        inkShift = -inkLeft;
        width = inkRight - inkLeft;
      }
    }
    pen = xMin + (s.extents.x - width) * ax + inkShift;
    lineTop = top;
    lines_.push_back({line.start, line.height, top});
    if (first || pen < left) left = pen;
    if (first || pen + line.width > right) right = pen + line.width;
    first = false;
    const float baseline = top - line.ascent;
    for (int u = line.start; u < line.end; ++u) {
      const ShapedChar& c = chars[u];
      float advance = c.advance;
      bool endHyphen = SoftHyphenEndsLine(w.shaped, line, u);
      HyphenGlyph hyphen;
      if (endHyphen) {
        // The shaped soft hyphen has no advance of its own, so the drawn hyphen's advance is used
        // for both the record and the pen.
        hyphen = Hyphen(font, c.size, c.style);
        advance = hyphen.advance;
      }
      // Each unit of the line gets a record, even one that draws nothing, whereas pens are stored
      // just for what is drawn.
      chars_.push_back({{pen, top}, c.kind == CharKind::Tag ? 0.0f : advance});
      if (endHyphen) {
        Glyphs::Pen p{-1, pen, baseline, c.size, c.color, hyphen.glyph};
        glyphs_->pens.push_back(p);
        glyphs_->pens.back().tagColor = c.tagColor;
      } else if (c.glyphCount > 0 && c.kind == CharKind::Visible) {
        glyphs_->pens.push_back({u, pen, baseline, c.size, c.color, {}, c.tagColor});
      }
      pen += advance;
    }
    bottom = top - line.height;
    // Spacing scales the step between line tops, not the line itself: height 60 at spacing 1.5
    // moves the next top down by 90. The last drawn line adds no step.
    if (k + 1 < drawn) top -= line.height * s.lineSpacing;
  }
  chars_.push_back({{pen, lineTop}, 0});  // the trailing record at the end of the text
  rectExtents_ = {left, bottom, right - left, (lines_.empty() ? bottom : lines_.front().topY) - bottom};
  return true;
}

float UiTextGenerator::GetPreferredWidth(std::u16string_view text, const UiTextSettings& s) {
  if (!s.font || !Usable(s)) return 0;
  Work& w = glyphs_->measure;
  LayOutFitted(*s.font, text, s, false, w, layoutCount_);
  return w.lines.widest;
}

float UiTextGenerator::GetPreferredHeight(std::u16string_view text, const UiTextSettings& s) {
  if (!s.font || !Usable(s)) return 0;
  Work& w = glyphs_->measure;
  LayOutFitted(*s.font, text, s, false, w, layoutCount_);
  return LinesHeight(w.lines.lines, w.lines.lines.size(), s.lineSpacing);
}

void UiTextGenerator::Recolor(Color color) {
  const Color32 c = ToColor32(color);
  glyphs_->work.defaults.color = c;
  // BuildQuads takes its colours from the pens, so changing them is enough; quads already handed
  // out keep the old colour.
  for (auto& p : glyphs_->pens)
    if (!p.tagColor) p.color = c;
}

std::vector<GlyphQuad> UiTextGenerator::BuildQuads(float pixelsPerUnit) {
  std::vector<GlyphQuad> quads;
  if (!glyphs_->font || pixelsPerUnit <= 0) return quads;
  const Work& w = glyphs_->work;
  for (const auto& p : glyphs_->pens) {
    if (p.unit < 0) {
      AppendGlyphQuad(p.hyphen, p.x, p.baseline, p.size, p.color, pixelsPerUnit, quads);
      continue;
    }
    const ShapedChar& c = w.shaped.chars[static_cast<size_t>(p.unit)];
    // A character may own several glyphs; they share its pen, and their own offsets set them
    // apart.
    for (int g = 0; g < c.glyphCount; ++g)
      AppendGlyphQuad(w.shaped.glyphs[static_cast<size_t>(c.glyphBegin + g)], p.x, p.baseline, p.size,
                      p.color, pixelsPerUnit, quads);
  }
  return quads;
}

}  // namespace vel
