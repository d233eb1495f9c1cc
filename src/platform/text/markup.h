#pragma once
// The two markup languages, parsed into styled spans of visible text. A tag that is not understood,
// or that is never closed, or a close tag without its open tag, is not markup: its characters are
// drawn as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace vel {

// One character of the source text as the layout sees it.
struct MarkupChar {
  bool isTag = false;  // part of a tag that was understood (not drawn)
  int style = 0;       // index into MarkupResult::styles (meaningless for tags)
};

// Style of a run. Flags and values are relative to the caller's defaults: a field without a value
// means "the default of the text".
struct MarkupStyle {
  bool bold = false;
  bool italic = false;
  std::optional<float> size;     // <size=N>
  std::optional<Color32> color;  // <color=...> / <c=...>
};

struct MarkupResult {
  std::vector<MarkupChar> chars;     // one per UTF-16 unit of the source
  std::vector<MarkupStyle> styles;   // styles[0] is the plain style
  std::u16string visibleText;        // the source without the tags understood
  std::vector<int> visibleToSource;  // visibleText index -> source index
};

// UI renderer markup: <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> </color>, <b> </b>, <i> </i>,
// <size=N> </size> (N > 0, a number), nested properly (a close tag closes the innermost open tag
// of its kind only when that is the innermost open tag of all). Tag names are case-sensitive,
// lower case. Colour names: black, blue, cyan, gray, grey, green, lime, magenta, orange, red,
// white, yellow, brown, purple.
MarkupResult ParseUiMarkup(std::u16string_view source);

// Rich-text mesh markup: <c=#RRGGBB|#RRGGBBAA|#RGB|name> ... </c>; everything else is text.
MarkupResult ParseRichMarkup(std::u16string_view source);

// A markup result with no tags (rich text off): every character visible, one plain style.
MarkupResult PlainMarkup(std::u16string_view source);

// "#FF8000", "#FF8000CC", "#F80", "#F80C" or a colour name -> colour; nothing for anything else.
std::optional<Color32> ParseMarkupColor(std::u16string_view value);

}  // namespace vel
