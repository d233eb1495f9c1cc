/*
 * Lays out rich text as character records and drawable pens, and turns the pens into textured
 * quads on request. Rebuild parses the markup, shapes it, breaks it into lines, places the
 * characters and finally writes out the source with its automatic breaks. The results stay in the
 * generator, so BuildQuads can run repeatedly at different scales and Recolor can change colours
 * without a new layout. Coordinates run upwards from 0 at the top of the block, so lines have
 * negative baselines as they go down; the anchor offset is kept apart and added in BuildQuads.
 */
#include "platform/text/rich_text_generator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/text/font_face.h"
#include "platform/text/hyphenator.h"
#include "platform/text/line_breaker.h"
#include "platform/text/quad_builder.h"
#include "platform/text/text_shaper.h"
#include "platform/text/unicode.h"

namespace vel {
namespace {

// Chooses where to hyphenate the word in source [ws, we) so that its first part and a hyphen fit
// roomLeft; -1 when no dictionary point does.
int ChooseHyphenation(Font& font, const ShapedText& shaped, int ws, int we, float roomLeft) {
  const auto& chars = shaped.chars;
  // The letters of the word, without tags and surrounding punctuation.
  std::u16string letters;
  // Maps each collected letter back to its source index, since tags and hidden characters in
  // between make the two numberings differ.
  std::vector<int> source;
  for (int k = ws; k < we; ++k) {
    if (chars[k].kind != CharKind::Visible) continue;
    letters.push_back(chars[k].ch);
    source.push_back(k);
  }
  size_t a = 0, b = letters.size();
  while (a < b && !Unicode::IsLetter(letters[a])) ++a;
  while (b > a && !Unicode::IsLetter(letters[b - 1])) --b;
  // Fewer than four units between the outer letters are not worth a lookup and are never
  // hyphenated.
  if (b - a < 4) return -1;
  auto points = Hyphenator::Shared().HyphenationPoints(std::u16string_view(letters).substr(a, b - a));
  // Points ascend, so going backwards finds the longest first part that fits. With "(hyphen"
  // starting at source 10, a is 1 and a point at 2 gives source[3] = 13: the break falls before
  // the 'p'.
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    int at = source[a + static_cast<size_t>(*it)];
    float w = 0;
    // Measures from ws, not from the first letter, because leading punctuation takes room on the
    // line too.
    for (int k = ws; k < at; ++k) w += chars[k].advance;
    int last = source[a + static_cast<size_t>(*it) - 1];
    if (w + Hyphen(font, chars[last].size, chars[last].style).advance <= roomLeft) return at;
  }
  return -1;
}

}  // namespace

// Layout state kept between Rebuild and BuildQuads. Pens refer to shaped by index, so the two must
// come from the same Rebuild.
struct RichTextGenerator::Glyphs {
  struct Pen {
    int unit = 0;  // source index, -1 for a drawn hyphen
    float x = 0, baseline = 0, size = 0;
    Color32 color;
    ShapedGlyphRef hyphen;
    bool tagColor = false;  // keeps its colour when the default changes
  };
  MarkupResult markup;
  ShapedText shaped;
  BreakResult lines;
  std::vector<Pen> pens;
  std::shared_ptr<Font> font;
};

// Allocated once here, which lets the other methods use glyphs_ without a null check.
RichTextGenerator::RichTextGenerator() : glyphs_(std::make_unique<Glyphs>()) {}
RichTextGenerator::~RichTextGenerator() = default;

// Changes the pens alone, so the new colour shows in the next BuildQuads. A later Rebuild takes
// its colours from the settings again.
void RichTextGenerator::Recolor(Color32 color) {
  for (auto& p : glyphs_->pens)
    if (!p.tagColor) p.color = color;
}

// Results are cleared before the settings are checked, so a refused call returns false and leaves
// an empty layout, not the previous one. The layout count goes up in that case too.
bool RichTextGenerator::Rebuild(std::u16string_view text, const RichTextSettings& s) {
  ++layoutCount_;
  Glyphs& g = *glyphs_;
  g.pens.clear();
  g.font = s.font;
  records_.clear();
  parsedText_.clear();
  hyphenatedText_.clear();
  preferredWidth_ = preferredHeight_ = 0;
  anchorOffset_ = {0, 0};
  lineCount_ = drawnLineCount_ = 0;
  // A size that is not a positive number, or limits that are not finite, lay out nothing.
  if (!s.font || !(s.size > 0 && s.size <= 10000) || !std::isfinite(s.wrapWidth) ||
      !std::isfinite(s.heightLimit) || !std::isfinite(s.lineSpacing) || !std::isfinite(s.characterSpacing))
    return false;
  Font& font = *s.font;

  g.markup = s.richText ? ParseRichMarkup(text) : PlainMarkup(text);
  parsedText_ = g.markup.visibleText;
  ShapeDefaults defaults;
  defaults.size = s.size;
  defaults.style = s.style;
  defaults.color = s.color;
  defaults.characterSpacing = s.characterSpacing;
  ShapeText(font, text, g.markup, defaults, true, g.shaped);
  BreakOptions options;
  // A wrap width of zero or less keeps the infinite default, which turns wrapping off.
  if (s.wrapWidth > 0) options.maxWidth = s.wrapWidth;
  if (s.hyphenate && s.wrapWidth > 0)
    options.hyphenate = [&](int ws, int we, float room) {
      return ChooseHyphenation(font, g.shaped, ws, we, room);
    };
  BreakLines(font, g.shaped, defaults, options, g.lines);

  const auto& lines = g.lines.lines;
  const auto& chars = g.shaped.chars;
  lineCount_ = static_cast<int>(lines.size());
  preferredWidth_ = g.lines.widest;
  preferredHeight_ = LinesHeight(lines, lines.size(), s.lineSpacing);
  size_t drawn = lines.size();
  if (s.limitMode == HeightLimitMode::CutOff && s.heightLimit > 0) {
    // The first line is drawn even if it is taller than the limit. The preferred size and the line
    // count still cover all lines, including those cut off.
    drawn = 1;
    while (drawn < lines.size() && LinesHeight(lines, drawn + 1, s.lineSpacing) <= s.heightLimit + 1e-4f)
      ++drawn;
  }
  drawnLineCount_ = static_cast<int>(drawn);
  const float blockWidth = s.wrapWidth > 0 ? s.wrapWidth : g.lines.widest;
  const float blockHeight = LinesHeight(lines, drawn, s.lineSpacing);
  // Moves the block so that the anchor point lands on the origin: factors of 0.5 with a 200 by 40
  // block give (-100, 20), so it spans 20 down to -20.
  anchorOffset_ =
      Vector2{-AnchorX(s.anchor) * blockWidth, (1 - AnchorY(s.anchor)) * blockHeight} + s.baseOffset;
  const float alignFactor = s.alignment == RichTextAlign::Center  ? 0.5f
                            : s.alignment == RichTextAlign::Right ? 1.0f
                                                                  : 0.0f;

  float top = 0;
  for (size_t k = 0; k < drawn; ++k) {
    const BrokenLine& line = lines[k];
    // A 60 wide line in a 100 wide block starts at 0, 20 or 40 for left, centre or right. Trailing
    // spaces are not in line.width, so they do not shift the visible text.
    float pen = (blockWidth - line.width) * alignFactor;
    const float baseline = top - line.ascent;
    int lastDrawn = line.end - 1;
    while (lastDrawn > line.start && chars[lastDrawn].kind == CharKind::Tag) --lastDrawn;
    for (int u = line.start; u < line.end; ++u) {
      const ShapedChar& c = chars[u];
      if (c.kind == CharKind::Tag) continue;
      // Each unit that is not a tag gets a record, including spaces and '\n', whether or not
      // anything is drawn for it.
      RichCharRecord r;
      r.character = c.ch;
      r.index = u;
      r.line = static_cast<int>(k);
      r.position = {pen, baseline};
      r.advance = c.advance;
      bool endHyphen = SoftHyphenEndsLine(g.shaped, line, u);
      HyphenGlyph hyphen;
      if (endHyphen) {
        hyphen = Hyphen(font, c.size, c.style);
        r.advance = hyphen.advance;
      }
      // The bottom corners default to the advance on the baseline and are replaced when the first
      // glyph has ink. Font units are scaled by size over units per em: at size 20 and 1000 units,
      // an xMin of 50 becomes 1.
      r.bottomLeft = {pen, baseline};
      r.bottomRight = {pen + r.advance, baseline};
      const ShapedGlyphRef* ink =
          endHyphen ? &hyphen.glyph : (c.glyphCount > 0 ? &g.shaped.glyphs[c.glyphBegin] : nullptr);
      if (ink && (c.kind == CharKind::Visible || endHyphen)) {
        float scale = c.size / ink->face->UnitsPerEm();
        FontFace::Ink box = ink->face->GlyphInk(ink->glyph);
        if (box.xMax > box.xMin) {
          r.bottomLeft = {pen + ink->xOffset + box.xMin * scale, baseline + box.yMin * scale};
          r.bottomRight = {pen + ink->xOffset + box.xMax * scale, baseline + box.yMin * scale};
        }
        // A soft hyphen's pen gets unit -1 so that BuildQuads draws the hyphen glyph, while its
        // record keeps the source index. A dictionary hyphen, added below, has -1 in both.
        if (endHyphen)
          g.pens.push_back({-1, pen, baseline, c.size, c.color, hyphen.glyph, c.tagColor});
        else
          g.pens.push_back({u, pen, baseline, c.size, c.color, {}, c.tagColor});
      }
      records_.push_back(r);
      pen += r.advance;
    }
    // This hyphen has no character in the source, so it borrows size, style and colour from the
    // last character before it that is not a tag.
    if (line.ending == BrokenLine::End::Hyphen && lastDrawn >= line.start) {
      const ShapedChar& last = chars[lastDrawn];
      HyphenGlyph hyphen = Hyphen(font, last.size, last.style);
      RichCharRecord r;
      r.character = u'-';
      r.index = -1;
      r.line = static_cast<int>(k);
      r.position = {pen, baseline};
      r.advance = hyphen.advance;
      float scale = last.size / hyphen.glyph.face->UnitsPerEm();
      FontFace::Ink box = hyphen.glyph.face->GlyphInk(hyphen.glyph.glyph);
      r.bottomLeft = {pen + box.xMin * scale, baseline + box.yMin * scale};
      r.bottomRight = {pen + box.xMax * scale, baseline + box.yMin * scale};
      records_.push_back(r);
      g.pens.push_back({-1, pen, baseline, last.size, last.color, hyphen.glyph, last.tagColor});
    }
    if (k + 1 < drawn) top -= line.height * s.lineSpacing;
  }

  // The source with the automatic breaks written out.
  std::map<int, std::u16string> inserts;
  // Covers lines beyond the height limit as well. The last line is left out because no break
  // follows it.
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    const BrokenLine& line = lines[k];
    switch (line.ending) {
      case BrokenLine::End::Space: {
        // Closing tags were counted into this line, so step back over them to put the '\n' right
        // after the space: "ab </c>cd" becomes "ab \n</c>cd".
        int at = line.end;
        while (at > line.start && chars[at - 1].kind == CharKind::Tag) --at;
        inserts[at] += u"\n";
        break;
      }
      case BrokenLine::End::SoftHyphen: {
        int at = line.end;
        while (at > line.start && chars[at - 1].kind == CharKind::Tag) --at;
        // No '-' is added: the soft hyphen stays in the text, and standing before a '\n' it is
        // drawn as a hyphen.
        inserts[at] += u"\n";
        break;
      }
      case BrokenLine::End::Hyphen:
        inserts[line.hyphenAt] += u"-\n";
        break;
      case BrokenLine::End::InsideWord:
        inserts[line.end] += u"\n";
        break;
      // NewLine endings already have their '\n' in the source.
      default:
        break;
    }
  }
  hyphenatedText_.reserve(text.size() + inserts.size() * 2);
  auto next = inserts.begin();
  // Runs one step past the last unit so that an insert at the very end of the text would still be
  // written.
  for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
    if (next != inserts.end() && next->first == i) {
      hyphenatedText_ += next->second;
      ++next;
    }
    if (i < static_cast<int>(text.size())) hyphenatedText_.push_back(text[static_cast<size_t>(i)]);
  }
  return true;
}

// Needs an earlier Rebuild with a font; without one, or at a scale of zero or less, the result is
// empty. One character may yield several quads, all placed from the same pen.
std::vector<GlyphQuad> RichTextGenerator::BuildQuads(float pixelsPerUnit) {
  std::vector<GlyphQuad> quads;
  Glyphs& g = *glyphs_;
  if (!g.font || pixelsPerUnit <= 0) return quads;
  for (const auto& p : g.pens) {
    float x = p.x + anchorOffset_.x, base = p.baseline + anchorOffset_.y;
    if (p.unit < 0) {
      AppendGlyphQuad(p.hyphen, x, base, p.size, p.color, pixelsPerUnit, quads);
      continue;
    }
    const ShapedChar& c = g.shaped.chars[static_cast<size_t>(p.unit)];
    for (int k = 0; k < c.glyphCount; ++k)
      AppendGlyphQuad(g.shaped.glyphs[static_cast<size_t>(c.glyphBegin + k)], x, base, p.size, p.color,
                      pixelsPerUnit, quads);
  }
  return quads;
}

}  // namespace vel
