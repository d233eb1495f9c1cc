/*
 * Splits shaped text into lines greedily, then derives each line's height and baseline from the
 * character sizes on it. BreakLines walks the characters from left to right and remembers the
 * latest place where the line could break; on overflow it tries hyphenation first, then that
 * place, then a cut between characters. After a break it resumes at the start of the new line and
 * measures it afresh, even if those characters were measured before. SoftHyphenEndsLine and
 * LinesHeight read the finished lines, so their rules must stay in step with the breaking.
 */
#include "platform/text/line_breaker.h"

#include <algorithm>

namespace vel {
namespace {

bool IsWordChar(CharKind k) { return k == CharKind::Visible || k == CharKind::NoBreakSpace; }

}  // namespace

// The first character after u that is not a tag decides. A '\n' there makes the hyphen visible on
// a NewLine line, and anything else keeps it hidden. Passing nothing but tags up to the end means
// that a SoftHyphen line broke at u itself.
bool SoftHyphenEndsLine(const ShapedText& text, const BrokenLine& line, int u) {
  const auto& chars = text.chars;
  if (chars[u].kind != CharKind::SoftHyphen) return false;
  if (line.ending != BrokenLine::End::SoftHyphen && line.ending != BrokenLine::End::NewLine) return false;
  for (int k = u + 1; k < line.end; ++k) {
    if (chars[k].kind == CharKind::Tag) continue;
    return chars[k].kind == CharKind::NewLine && line.ending == BrokenLine::End::NewLine;
  }
  return line.ending == BrokenLine::End::SoftHyphen;
}

// Lines before the last count as height times spacing and the last one counts unscaled: heights 10
// and 20 with spacing 1.5 give 15 + 20 = 35. Zero lines return early because count - 1 would wrap
// around.
float LinesHeight(const std::vector<BrokenLine>& lines, size_t count, float lineSpacing) {
  count = std::min(count, lines.size());
  if (count == 0) return 0;
  float h = 0;
  for (size_t k = 0; k + 1 < count; ++k) h += lines[k].height * lineSpacing;
  return h + lines[count - 1].height;
}

void BreakLines(Font& font, const ShapedText& text, const ShapeDefaults& defaults,
                const BreakOptions& options, BreakResult& out) {
  out.lines.clear();
  out.widest = 0;
  out.brokeInsideWord = false;
  const auto& chars = text.chars;
  const int n = static_cast<int>(chars.size());
  const float maxWidth = options.maxWidth;
  const bool wrap = maxWidth < std::numeric_limits<float>::infinity();
  // Slack for rounding in the summed advances: a width of 200 accepts up to 200.02.
  const float limit = maxWidth + 1e-4f * std::max(1.0f, maxWidth);

  int lineStart = 0;
  // x is the pen with all spaces included; content is the pen after the last visible character, so
  // trailing spaces do not count in a line's width.
  float x = 0, content = 0;
  bool hasContent = false;
  int lastBreak = -1;
  float widthAtBreak = 0;
  BrokenLine::End breakKind = BrokenLine::End::Space;

  // Resetting lastBreak also retires widthAtBreak and breakKind, which are read only while
  // lastBreak lies beyond lineStart.
  auto endLine = [&](int end, float width, BrokenLine::End ending) {
    BrokenLine line;
    line.start = lineStart;
    line.end = end;
    line.width = width;
    line.ending = ending;
    out.lines.push_back(line);
    lineStart = end;
    x = content = 0;
    hasContent = false;
    lastBreak = -1;
  };
  // Tags right after a break stay with the line they close.
  auto skipTags = [&](int i) {
    while (i < n && chars[i].kind == CharKind::Tag) ++i;
    return i;
  };

  int i = 0;
  while (i < n) {
    const ShapedChar& c = chars[i];
    switch (c.kind) {
      case CharKind::Tag:
      case CharKind::Invisible:
        ++i;
        break;
      case CharKind::NewLine: {
        // A soft hyphen right before the break is drawn, so it takes room.
        int before = i - 1;
        while (before >= lineStart && chars[before].kind == CharKind::Tag) --before;
        if (before >= lineStart && chars[before].kind == CharKind::SoftHyphen)
          content = x + Hyphen(font, chars[before].size, chars[before].style).advance;
        endLine(i + 1, content, BrokenLine::End::NewLine);
        ++i;
        break;
      }
      case CharKind::Space:
        // Spaces never trigger a wrap themselves; they may hang past the limit. Leading spaces
        // offer no break, which would leave a line with nothing visible on it.
        x += c.advance;
        if (hasContent) {
          lastBreak = i + 1;
          widthAtBreak = content;
          breakKind = BrokenLine::End::Space;
        }
        ++i;
        break;
      case CharKind::SoftHyphen:
        if (hasContent && wrap) {
          float withHyphen = x + Hyphen(font, c.size, c.style).advance;
          // A soft hyphen is a usable break only if its drawn hyphen fits too. Otherwise the
          // earlier break stays in force.
          if (withHyphen <= limit) {
            lastBreak = i + 1;
            widthAtBreak = withHyphen;
            breakKind = BrokenLine::End::SoftHyphen;
          }
        }
        ++i;
        break;
      case CharKind::Visible:
      case CharKind::NoBreakSpace:
        // Requiring content lets a line accept its first character even when that is wider than
        // the limit. Without this the loop would end empty lines at the same i forever.
        if (wrap && hasContent && x + c.advance > limit) {
          if (options.hyphenate) {
            // The word around i: back to the last break, on to the next space or line end.
            int ws = lastBreak > lineStart ? lastBreak : lineStart;
            int we = i;
            while (we < n && (IsWordChar(chars[we].kind) || chars[we].kind == CharKind::Tag ||
                              chars[we].kind == CharKind::Invisible))
              ++we;
            float before = x;
            for (int k = ws; k < i; ++k) before -= chars[k].advance;
            int at = options.hyphenate(ws, we, limit - before);
            // A point beyond i would keep characters that already overflow, and one at ws would
            // leave no part of the word before the hyphen; -1 fails here as well.
            if (at > ws && at <= i) {
              float w = before;
              for (int k = ws; k < at; ++k) w += chars[k].advance;
              int last = at - 1;
              while (last > ws && chars[last].kind == CharKind::Tag) --last;
              float hyphen = Hyphen(font, chars[last].size, chars[last].style).advance;
              endLine(at, w + hyphen, BrokenLine::End::Hyphen);
              out.lines.back().hyphenAt = at;
              i = at;
              break;
            }
          }
          if (lastBreak > lineStart) {
            // The scan moves back to just after the break, so the part of the word already
            // measured is laid out again on the new line.
            int next = skipTags(lastBreak);
            endLine(next, widthAtBreak, breakKind);
            i = next;
          } else {
            out.brokeInsideWord = true;
            endLine(i, content, BrokenLine::End::InsideWord);
          }
          break;
        }
        x += c.advance;
        content = x;
        hasContent = true;
        ++i;
        break;
    }
  }
  // The last line (also the empty line after a final '\n', and the one line of an empty text).
  if (lineStart < n || out.lines.empty() || out.lines.back().ending == BrokenLine::End::NewLine)
    endLine(n, content, BrokenLine::End::Text);

  // Heights from the sizes on each line.
  float lastSize = -1, lastH = 0, lastA = 0;
  FontStyle lastStyle = FontStyle::Normal;
  auto metricsOf = [&](float size, FontStyle style, float& h, float& a) {
    if (size != lastSize || style != lastStyle) {
      FontMetrics m = font.Metrics(size, style);
      lastSize = size;
      lastStyle = style;
      lastH = m.lineHeight;
      // The spare line height is split evenly above and below the glyphs: ascender 8, descender -2
      // and line height 12 give 8 + (12 - 10) * 0.5 = 9.
      lastA = m.ascender + (m.lineHeight - (m.ascender - m.descender)) * 0.5f;
    }
    h = lastH;
    a = lastA;
  };
  for (auto& line : out.lines) {
    bool any = false;
    for (int k = line.start; k < line.end; ++k) {
      const ShapedChar& c = chars[k];
      // The '\n' is left out so that its own size cannot enlarge a line that has other characters.
      if (c.kind == CharKind::Tag || c.kind == CharKind::Invisible || c.kind == CharKind::NewLine) continue;
      float h, a;
      metricsOf(c.size, c.style, h, a);
      if (!any || h > line.height) line.height = h;
      if (!any || a > line.ascent) line.ascent = a;
      any = true;
    }
    if (!any) {
      // An empty line takes the size of the character that ends it, or of the text.
      float size = defaults.size;
      FontStyle style = defaults.style;
      for (int k = line.start; k < line.end; ++k)
        if (chars[k].kind == CharKind::NewLine) {
          size = chars[k].size;
          style = chars[k].style;
        }
      metricsOf(size, style, line.height, line.ascent);
    }
    out.widest = std::max(out.widest, line.width);
  }
}

}  // namespace vel
