/*
 * Turns a text into per-unit advances and glyphs by gathering neighbouring units of one markup
 * style into a run that the font face shapes as a whole. ShapeText walks the source once,
 * classifies each unit, and flushes the pending run whenever the next unit can't join it. The
 * flush writes back by unit index, so out.chars stays parallel to the source and to markup.chars.
 */
#include "platform/text/text_shaper.h"

#include "platform/text/font_face.h"
#include "platform/text/text_chars.h"

namespace vel {
namespace {

// The order of the tests matters: '\n', the soft hyphen and tab also satisfy TakesNoRoom, so they
// are picked out before it. U+200B counts as a breaking space too, but is excluded there and ends
// as Invisible.
CharKind KindOf(char16_t c) {
  if (c == TextChars::kNewLine) return CharKind::NewLine;
  if (c == TextChars::kSoftHyphen) return CharKind::SoftHyphen;
  if (c == u'\t' || (TextChars::IsBreakingSpace(c) && c != u'\u200B')) return CharKind::Space;
  if (TextChars::TakesNoRoom(c)) return CharKind::Invisible;
  if (c == u'\u00A0' || c == u'\u2007' || c == u'\u202F') return CharKind::NoBreakSpace;
  return CharKind::Visible;
}

}  // namespace

FontStyle Combine(FontStyle base, bool bold, bool italic) {
  // Bit 1 is bold and bit 2 is italic. Tags can add a bit to the base style but not clear one.
  int s = static_cast<int>(base);
  if (bold) s |= 1;
  if (italic) s |= 2;
  return static_cast<FontStyle>(s);
}

void ShapeText(Font& font, std::u16string_view source, const MarkupResult& markup,
               const ShapeDefaults& defaults, bool wantGlyphs, ShapedText& out) {
  out.chars.resize(source.size());
  out.glyphs.clear();
  // Resolved style per markup style.
  struct Resolved {
    FontStyle style;
    float size;
    Color32 color;
    bool tagColor;
  };
  std::vector<Resolved> styles;
  styles.reserve(markup.styles.size());
  for (auto& m : markup.styles)
    styles.push_back({Combine(defaults.style, m.bold, m.italic), m.size.value_or(defaults.size),
                      m.color.value_or(defaults.color), m.color.has_value()});

  size_t runStart = 0, runEnd = 0;  // pending run of shapeable units [runStart, runEnd)
  int runStyle = -1;
  auto flush = [&]() {
    if (runEnd <= runStart) return;
    const Resolved& r = styles[static_cast<size_t>(runStyle)];
    FontFace& face = font.Face(r.style);
    bool embolden = (static_cast<int>(r.style) & 1) && !face.IsBold();
    bool oblique = (static_cast<int>(r.style) & 2) && !face.IsItalic();
    // Font units to layout units: size 50 at 2000 units per em gives 0.025, so an advance of 1000
    // becomes 25.
    float k = r.size / face.UnitsPerEm();
    float extra = (embolden ? face.EmboldenAdvance() * k : 0) + defaults.characterSpacing * r.size;
    std::u16string_view run = source.substr(runStart, runEnd - runStart);
    std::u16string tabless;
    // Tabs are shaped as spaces. The swap is one for one, so unit indices still match the source.
    if (run.find(u'\t') != std::u16string_view::npos) {
      tabless.assign(run);
      for (auto& c : tabless)
        if (c == u'\t') c = u' ';
      run = tabless;
    }
    const FontFace::ShapedRun& shaped = face.Shape(run);
    size_t g = 0;
    for (size_t u = 0; u < run.size(); ++u) {
      ShapedChar& sc = out.chars[runStart + u];
      float a = shaped.unitAdvance[u];
      sc.advance = a != 0 ? a * k + extra : 0;
      if (!wantGlyphs) continue;
      sc.glyphBegin = static_cast<int>(out.glyphs.size());
      while (g < shaped.glyphs.size() && shaped.glyphs[g].unit < static_cast<int>(u)) ++g;
      while (g < shaped.glyphs.size() && shaped.glyphs[g].unit == static_cast<int>(u)) {
        const auto& sg = shaped.glyphs[g++];
        // The reference keeps a raw pointer to the face, so the glyphs are usable only while that
        // face lives.
        out.glyphs.push_back({&face, sg.glyph, sg.xOffset * k, sg.yOffset * k, embolden, oblique});
      }
      sc.glyphCount = static_cast<int>(out.glyphs.size()) - sc.glyphBegin;
    }
    runStart = runEnd;
  };

  for (size_t i = 0; i < source.size(); ++i) {
    ShapedChar& sc = out.chars[i];
    const MarkupChar& mc = markup.chars[i];
    sc = ShapedChar{};
    sc.ch = source[i];
    if (mc.isTag) {
      flush();
      runStart = runEnd = i + 1;
      sc.kind = CharKind::Tag;
      continue;
    }
    const Resolved& r = styles[static_cast<size_t>(mc.style)];
    sc.kind = KindOf(sc.ch);
    sc.style = r.style;
    sc.size = r.size;
    sc.color = r.color;
    sc.tagColor = r.tagColor;
    bool shapeable =
        sc.kind == CharKind::Visible || sc.kind == CharKind::NoBreakSpace || sc.kind == CharKind::Space;
    // Spaces are shaped on their own, so words shape (and cache) without their neighbours.
    bool joins = shapeable && sc.kind != CharKind::Space && runEnd == i && runEnd > runStart &&
                 runStyle == mc.style && out.chars[i - 1].kind != CharKind::Space;
    // In one style, "ab cd" is shaped as "ab", " " and "cd": the space can't join, and 'c' can't
    // join a run that ends in a space.
    if (!joins) {
      flush();
      runStart = runEnd = i;
    }
    if (shapeable) {
      runStyle = mc.style;
      runEnd = i + 1;
    } else {
      runStart = runEnd = i + 1;
    }
  }
  // The last run has no following unit to flush it.
  flush();
}

HyphenGlyph Hyphen(Font& font, float size, FontStyle style) {
  FontFace& face = font.Face(style);
  HyphenGlyph h;
  // A glyph of 0 is taken as missing, so the plain '-' stands in for a font without U+2010.
  uint32_t g = face.GlyphFor(U'\u2010');
  if (!g) g = face.GlyphFor(U'-');
  float k = size / face.UnitsPerEm();
  bool embolden = (static_cast<int>(style) & 1) && !face.IsBold();
  bool oblique = (static_cast<int>(style) & 2) && !face.IsItalic();
  h.advance = face.GlyphAdvance(g) * k + (embolden ? face.EmboldenAdvance() * k : 0);
  h.glyph = {&face, g, 0, 0, embolden, oblique};
  return h;
}

}  // namespace vel
