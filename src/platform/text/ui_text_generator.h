#pragma once
// The UI text renderer's generator: lays a text out in a rectangle and reports what the UI text view
// reads back (preferred size, best-fit size, per-character cursor records, lines, glyph quads).
//
// Coordinates are layout units (the renderer's units; font size 50 is the design size), y up, with
// the origin at the rectangle's pivot: the rectangle spans x from -pivot.x * width to
// (1 - pivot.x) * width and y from -pivot.y * height to (1 - pivot.y) * height.
//
// Lines break after spaces (U+0020, tab, thin space U+2009, hair space U+200A and the other
// breaking spaces; never at the no-break spaces U+00A0, U+202F, U+2007), and after a soft hyphen
// U+00AD, and always at '\n'. A word that is
// wider than the rectangle on its own is broken between characters (at least one per line).
// A soft hyphen draws nothing and takes no room, except at the end of a line (the line breaks at it,
// or a '\n' follows it), where it draws as a hyphen.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/text/font.h"
#include "platform/text/text_types.h"

namespace vel {

struct UiTextSettings {
  std::shared_ptr<Font> font;  // null: nothing is laid out (every result empty / zero)
  float fontSize = 50;         // layout units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;  // factor on the font's line height between line tops
  bool richText = true;   // interpret <color>, <b>, <i>, <size>
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;  // align lines by their ink instead of their advances
  Vector2 extents{0, 0};         // rectangle size
  Vector2 pivot{0.5f, 0.5f};
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool resizeForBestFit = false;  // use the largest whole size in [bestFitMin, bestFitMax] that fits
  int bestFitMin = 10;
  int bestFitMax = 40;
  Color color = Color::White();  // default colour (tags override; alpha multiplies)
};

// One per UTF-16 unit of the text on drawn lines, markup tag characters included (they take no
// room), plus one trailing record at the end of the text. cursorPos.x is the character's left edge,
// cursorPos.y the top of its line.
struct UiCharRecord {
  Vector2 cursorPos{0, 0};
  float charWidth = 0;  // advance; 0 for tag characters, '\n', the trailing record and mid-line soft hyphens
};

struct UiLineRecord {
  int startCharIdx = 0;  // index in the text of the line's first character (after any tags that open it go to
                         // the previous line)
  float height = 0;      // the line's height (largest size on it) before line spacing
  float topY = 0;        // y of the line's top
};

class UiTextGenerator {
 public:
  // Lays the text out. Returns false (all results empty) when there is no font, the size is not a
  // positive number or the rectangle is not finite.
  // With verticalOverflow Truncate, lines whose bottom falls below the rectangle are not drawn and
  // have no records (but the first line is always kept, so a too-small box still shows something).
  bool Populate(std::u16string_view text, const UiTextSettings& settings);

  // Measuring only (never rasterises, does not change the results of the last Populate).
  // Width of the widest line after wrapping in settings.extents (trailing spaces not counted);
  // height of all lines, whatever the vertical overflow: first line height + each further line's
  // height × lineSpacing. Best fit is applied when settings.resizeForBestFit is on.
  float GetPreferredWidth(std::u16string_view text, const UiTextSettings& settings);
  float GetPreferredHeight(std::u16string_view text, const UiTextSettings& settings);

  // Results of the last Populate.
  const std::vector<UiCharRecord>& Characters() const { return chars_; }
  int CharacterCount() const { return static_cast<int>(chars_.size()); }
  // Characters minus the trailing record (what the text view calls visible).
  int CharacterCountVisible() const { return chars_.empty() ? 0 : CharacterCount() - 1; }
  const std::vector<UiLineRecord>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The size the layout used (the best-fit size when best fit is on, else the font size).
  int FontSizeUsedForBestFit() const { return fontSizeUsed_; }
  // Box of the drawn lines (advances, not ink), in the coordinates above.
  Rect RectExtents() const { return rectExtents_; }
  float PreferredWidth() const { return preferredWidth_; }
  float PreferredHeight() const { return preferredHeight_; }

  // Glyph quads of the last Populate, rasterising what is missing into the font library's atlas at
  // fontSize × pixelsPerUnit pixels (pixelsPerUnit: screen pixels per layout unit, so text stays
  // sharp at every window size). Quads stay in layout units.
  std::vector<GlyphQuad> BuildQuads(float pixelsPerUnit);
  // Gives the laid-out characters without a colour tag of their own the default colour `color`,
  // without laying the text out again.
  void Recolor(Color color);

  // The generator's own work counters (for benchmarks and tests of the measuring paths).
  int LayoutCount() const { return layoutCount_; }

  UiTextGenerator();
  ~UiTextGenerator();

 private:
  struct Glyphs;  // the laid-out glyphs of the last Populate, for BuildQuads
  std::unique_ptr<Glyphs> glyphs_;
  std::vector<UiCharRecord> chars_;
  std::vector<UiLineRecord> lines_;
  int fontSizeUsed_ = 0;
  Rect rectExtents_;
  float preferredWidth_ = 0, preferredHeight_ = 0;
  int layoutCount_ = 0;
};

}  // namespace vel
