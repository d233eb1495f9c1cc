#pragma once
// Greedy line breaking over shaped characters, shared by both generators. Internal to the text stack.
#include <functional>
#include <limits>
#include <vector>

#include "platform/text/text_shaper.h"

namespace vel {

struct BrokenLine {
  int start = 0, end = 0;  // source units [start, end): trailing spaces, '\n' and closing tags included
  float width = 0;         // room taken without trailing spaces (a final hyphen included)
  float height = 0;        // largest line height on the line
  float ascent = 0;        // baseline below the line's top
  enum class End { Text, NewLine, Space, SoftHyphen, Hyphen, InsideWord } ending = End::Text;
  int hyphenAt = -1;  // End::Hyphen: the line's last unit is before this source index
};

struct BreakOptions {
  float maxWidth = std::numeric_limits<float>::infinity();  // infinity: no wrapping
  // When a word would run past maxWidth: chooses a hyphenation break inside it. Gets the source
  // range of the word [wordStart, wordEnd) and the room left on the line; returns the source index to
  // break before (a hyphen is drawn) or -1. Null: no hyphenation.
  std::function<int(int wordStart, int wordEnd, float roomLeft)> hyphenate;
};

struct BreakResult {
  std::vector<BrokenLine> lines;
  float widest = 0;
  bool brokeInsideWord = false;  // some word was split between characters for lack of room
};

void BreakLines(Font& font, const ShapedText& text, const ShapeDefaults& defaults,
                const BreakOptions& options, BreakResult& out);

// Whether the soft hyphen at source index u ends its line (the line broke there, or only tags
// stand between it and the '\n' that ends the line): then it is drawn as a hyphen.
bool SoftHyphenEndsLine(const ShapedText& text, const BrokenLine& line, int u);

// Height of all lines: first line's height + each further line's height × lineSpacing.
float LinesHeight(const std::vector<BrokenLine>& lines, size_t count, float lineSpacing);

}  // namespace vel
