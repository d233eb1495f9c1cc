#pragma once
// Turns a text and its parsed markup into one shaped record per UTF-16 unit (advance, size, style,
// colour, glyphs) for the two generators' line breaking. Internal to the text stack.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/text/font.h"
#include "platform/text/markup.h"

namespace vel {

class FontFace;

enum class CharKind : uint8_t {
  Visible,  // drawn, takes room
  Space,    // a breaking space: takes room, a line may break after it
  NoBreakSpace,
  NewLine,
  SoftHyphen,  // no room inside a line; a hyphen at a line end
  Invisible,   // controls, zero-width characters
  Tag,         // markup, not drawn
};

struct ShapedChar {
  char16_t ch = 0;
  CharKind kind = CharKind::Visible;
  FontStyle style = FontStyle::Normal;
  float size = 0;
  float advance = 0;  // layout units
  Color32 color;
  bool tagColor = false;               // the colour is a colour tag's, not the default
  int glyphBegin = 0, glyphCount = 0;  // into ShapedText::glyphs (only when glyphs were asked for)
};

struct ShapedGlyphRef {
  FontFace* face = nullptr;
  uint32_t glyph = 0;
  float xOffset = 0, yOffset = 0;  // layout units, from the pen of its character
  bool embolden = false, oblique = false;
};

struct ShapeDefaults {
  float size = 50;
  FontStyle style = FontStyle::Normal;
  Color32 color{255, 255, 255, 255};
  float characterSpacing = 0;  // extra advance after each drawn character, in fractions of its size
};

struct ShapedText {
  std::vector<ShapedChar> chars;
  std::vector<ShapedGlyphRef> glyphs;
};

void ShapeText(Font& font, std::u16string_view source, const MarkupResult& markup,
               const ShapeDefaults& defaults, bool wantGlyphs, ShapedText& out);

// Advance and glyph of the hyphen drawn at a broken line's end.
struct HyphenGlyph {
  float advance = 0;
  ShapedGlyphRef glyph;
};
HyphenGlyph Hyphen(Font& font, float size, FontStyle style);

FontStyle Combine(FontStyle base, bool bold, bool italic);

}  // namespace vel
