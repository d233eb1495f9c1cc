#pragma once
// The UI text view's fitting passes: the downward font-size search, soft hyphens that vanish or
// break, and hair spaces that close while the text still fits. They measure through UiTextMeasure,
// which the view backs with its renderer's generator (tests back it with their own layouts).
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace vel {

// Layout questions in renderer units, for a text laid out with the renderer's settings in a box.
class UiTextMeasure {
 public:
  virtual ~UiTextMeasure() = default;
  virtual float PreferredWidth(std::u16string_view text, Vector2 box) = 0;
  virtual float PreferredHeight(std::u16string_view text, Vector2 box) = 0;
  // The cursor y (top of the line) of every character; characters on lines that are not laid out
  // have no entry.
  virtual std::vector<float> CharacterLineY(std::u16string_view text, Vector2 box) = 0;
  virtual bool WrapsLines() const = 0;
};

// Indices of every hair space, ascending.
std::vector<int> GetHairSpacesIdxs(std::u16string_view text);

// Each word holding soft hyphens is checked once: when it lies on one line its last soft hyphen is
// removed; when the layout broke it across lines a newline follows that soft hyphen.
std::u16string ProcessSoftHyphen(std::u16string_view text, UiTextMeasure& measure, Vector2 extents);

// Width of the text's longest word, laid out so wide that it never wraps.
float LongestWordWidth(std::u16string_view text, UiTextMeasure& measure, Vector2 extents);

// Closes the possible breaks at `hairIdxs` (indices into `joinable`, the text whose hair spaces are
// plain spaces) one after another while the joined text still fits: longest word within the width,
// height below the box. `shown` is `joinable` as it would be shown (soft hyphens processed when
// `softHyphens`); the last text that fitted is returned in that shown form.
std::u16string ProcessHairSpace(std::u16string_view joinable, std::u16string_view shown,
                                UiTextMeasure& measure, Vector2 extents, const std::vector<int>& hairIdxs,
                                bool softHyphens);

struct AutoSizeRequest {
  std::u16string_view text;  // as the caller gave it
  Vector2 container{0, 0};   // parent units
  float fitMaxSize = 50;
  float fitMinSize = 15;
  bool softHyphens = false;  // the text holds soft hyphens
  float designSize = 50;     // renderer font size at scale 1
};

struct AutoSizeResult {
  bool fitted = false;
  float size = 0;  // the size found (valid when fitted)
  bool triedAny = false;
  float lastScale = 1;  // scale of the last size tried (valid when triedAny)
  std::u16string text;  // what to show: processed when fitted, else the text as given
  int sizesTried = 0;
};

// Sizes from fitMaxSize down by 1 (by 0.1 when fitMaxSize <= 5), by repeated single-precision
// subtraction, while size >= fitMinSize; the first size at which the text fits wins.
AutoSizeResult SearchFontSize(const AutoSizeRequest& request, UiTextMeasure& measure);

// Line breaks made explicit. `lineStarts` holds the index of each line's first character; a line
// that follows a colour tag (`colorOpenTag`) gets its newline before the tag.
std::u16string MakeLineBreaksExplicit(std::u16string_view text, const std::vector<int>& lineStarts,
                                      std::u16string_view colorOpenTag);

}  // namespace vel
