#pragma once
// The rich-text mesh renderer's generator: its own markup (<c=...>...</c>), wrapping at a width with
// dictionary hyphenation, a height limit, three alignments, the nine anchors, and one layout record
// per drawn character.
//
// Coordinates are the caller's units (the font size is given in them directly), y up.
// Layout space: the first line's top-left corner is (0, 0); lines go down (negative y).
// Object space = layout space + AnchorOffset(): the anchor point of the text block sits at the
// object's origin, then the base offset is added. Records are in layout space; quads in object space.
//
// Breaking: after breaking spaces and soft hyphens, always at '\n'. A word that does not fit the rest
// of the line is hyphenated (when hyphenation is on) at the last dictionary point or soft hyphen that
// still fits with its hyphen; failing that it moves to the next line; a word wider than the whole
// wrap width is broken between characters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/text/font.h"
#include "platform/text/text_types.h"

namespace vel {

enum class RichTextAlign { Left = 0, Center = 1, Right = 2 };
enum class HeightLimitMode { CutOff = 0, Ignore = 1 };

struct RichTextSettings {
  std::shared_ptr<Font> font;  // null: nothing is laid out
  float size = 1;              // font size in the caller's units
  FontStyle style = FontStyle::Normal;
  Color32 color{255, 255, 255, 255};
  float lineSpacing = 1;       // factor on the font's line height between baselines
  float characterSpacing = 0;  // extra room after every character, in fractions of the size
  bool richText = true;        // interpret <c=...>
  float wrapWidth = 0;         // 0: no wrapping
  float heightLimit = 0;       // with CutOff and > 0: lines below it are not drawn
  HeightLimitMode limitMode = HeightLimitMode::Ignore;
  RichTextAlign alignment = RichTextAlign::Left;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Vector2 baseOffset{0, 0};
  bool hyphenate = true;  // dictionary hyphenation when wrapping
};

// One per drawn character (markup tags are not drawn; a hyphen added at a hyphenation break is
// drawn and has its own record with index -1).
struct RichCharRecord {
  char16_t character = 0;
  int index = 0;      // index in the source text, -1 for an added hyphen
  float advance = 0;  // 0 for '\n' and for a soft hyphen inside a line
  int line = 0;
  Vector2 position{0, 0};     // pen position on the baseline (layout space)
  Vector2 bottomLeft{0, 0};   // lower corners of the character's quad (layout space); for a
  Vector2 bottomRight{0, 0};  // character without ink, its advance box on the baseline
};

class RichTextGenerator {
 public:
  // Lays the text out. Returns false (all results empty) when there is no font, the size is not a
  // positive number or a limit is not finite.
  bool Rebuild(std::u16string_view text, const RichTextSettings& settings);

  // Size the text needs: widest line (trailing spaces not counted); height of all lines whatever the
  // height limit: first line's line height + each further line's × lineSpacing.
  float PreferredWidth() const { return preferredWidth_; }
  float PreferredHeight() const { return preferredHeight_; }
  // Text after markup parsing (tags removed).
  const std::u16string& ParsedText() const { return parsedText_; }
  // The source text (markup kept) with every automatic line break made explicit: " \n" where a line
  // broke at a space (the space kept, '\n' after it), "-\n" at a hyphenation point, "\u00AD\n" at a
  // soft hyphen, "\n" where a word was broken between characters.
  const std::u16string& HyphenatedText() const { return hyphenatedText_; }
  // Layout space -> object space (anchor and base offset).
  Vector2 AnchorOffset() const { return anchorOffset_; }
  const std::vector<RichCharRecord>& Records() const { return records_; }
  int LineCount() const { return lineCount_; }
  // Lines drawn (fewer than LineCount when the height limit cut some off).
  int DrawnLineCount() const { return drawnLineCount_; }

  // Glyph quads in object space, rasterised at size × pixelsPerUnit pixels into the font library's atlas.
  std::vector<GlyphQuad> BuildQuads(float pixelsPerUnit);
  // Gives the laid-out characters without a colour tag of their own the default colour `color`,
  // without laying the text out again.
  void Recolor(Color32 color);
  // How many times Rebuild has run (tests).
  int LayoutCount() const { return layoutCount_; }

  RichTextGenerator();
  ~RichTextGenerator();

 private:
  struct Glyphs;
  std::unique_ptr<Glyphs> glyphs_;
  float preferredWidth_ = 0, preferredHeight_ = 0;
  std::u16string parsedText_;
  std::u16string hyphenatedText_;
  Vector2 anchorOffset_{0, 0};
  std::vector<RichCharRecord> records_;
  int lineCount_ = 0, drawnLineCount_ = 0;
  int layoutCount_ = 0;
};

}  // namespace vel
