/*
 * Fits a text into a box by trying candidate strings and asking UiTextMeasure how large they come
 * out. SearchFontSize leads: at each size it converts the container to renderer units, resolves
 * soft hyphens, checks height and width, and then lets ProcessHairSpace close gaps. Positions
 * found in the original text have to be corrected whenever trimming or joining moves characters.
 * MakeLineBreaksExplicit stands apart and works on the line starts of a finished layout. The
 * functions keep no state between calls.
 */
#include "text/ui_text_passes.h"

#include <algorithm>

#include "l10n/text_utils.h"
#include "platform/text/unicode.h"

namespace vel {
namespace {

constexpr char16_t kSpace = TextUtils::spaceChar;
constexpr char16_t kSoftHyphen = TextUtils::charSoftHyphen;
constexpr char16_t kHairSpace = TextUtils::hairSpaceChar;

}  // namespace

std::vector<int> GetHairSpacesIdxs(std::u16string_view text) {
  std::vector<int> idxs;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kHairSpace) idxs.push_back(static_cast<int>(i));
  }
  return idxs;
}

std::u16string ProcessSoftHyphen(std::u16string_view text, UiTextMeasure& measure, Vector2 extents) {
  if (text.empty()) return {};
  // Measured once on the unedited text; the edits below do not measure again, so lineY is indexed
  // by positions in text, never in result.
  const std::vector<float> lineY = measure.CharacterLineY(text, extents);
  std::u16string result(text);
  int pendingSoftHyphen = -1;
  int offset = 0;  // index in `text` + offset = index in `result`
  size_t wordStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool wordEnds = c == kSpace || i + 1 == text.size();
    if (wordEnds && pendingSoftHyphen >= 0) {
      // The subtraction cannot wrap: a pending soft hyphen means at least one character came
      // before this space.
      const size_t last = c == kSpace ? i - 1 : i;
      // A word whose characters were not laid out (cut off below the box) is left alone.
      if (last < lineY.size() && wordStart < lineY.size()) {
        // Exact comparison is enough because characters on one line share that line's cursor y.
        if (lineY[wordStart] == lineY[last]) {
          // With soft hyphens at 2 and 9 in two words that each stay on one line, the first is
          // erased at 2, offset becomes -1, and the second is erased at 8.
          result.erase(static_cast<size_t>(pendingSoftHyphen + offset), 1);
          --offset;
        } else {
          result.insert(static_cast<size_t>(pendingSoftHyphen + offset + 1), 1, u'\n');
          ++offset;
        }
      }
      pendingSoftHyphen = -1;
    }
    if (c == kSpace) wordStart = i + 1;
    // Noted after the word-end check, so a soft hyphen that is the very last character is left in
    // place. A later one in the same word replaces an earlier one.
    if (c == kSoftHyphen) pendingSoftHyphen = static_cast<int>(i);
  }
  return result;
}

float LongestWordWidth(std::u16string_view text, UiTextMeasure& measure, Vector2 extents) {
  return measure.PreferredWidth(TextUtils::GetWordMaximumLength(text), {extents.x * 10, extents.y});
}

std::u16string ProcessHairSpace(std::u16string_view joinable, std::u16string_view shown,
                                UiTextMeasure& measure, Vector2 extents, const std::vector<int>& hairIdxs,
                                bool softHyphens) {
  if (shown.empty()) return {};
  std::u16string cur(shown);
  if (hairIdxs.empty()) return cur;
  std::u16string joined(joinable);
  int joins = 0;
  for (int p : hairIdxs) {
    // Positions are those of the text before any joining: each join moves the later ones left.
    const int at = p - joins;
    std::u16string candidate = joined;
    // Only a plain space with a character after it can close. Trimming may have pushed a position
    // below zero or past the end, and such a position closes nothing.
    const bool closes = at >= 0 && static_cast<size_t>(at) + 1 < joined.size() && joined[at] == kSpace;
    if (closes) candidate.erase(static_cast<size_t>(at), 1);
    // Starts again from the unprocessed form, since a join can move the line breaks and with them
    // the fate of each soft hyphen.
    std::u16string candidateShown = softHyphens ? ProcessSoftHyphen(candidate, measure, extents) : candidate;
    const float w = LongestWordWidth(candidateShown, measure, extents);
    const float h = measure.PreferredHeight(candidateShown, extents);
    // The first join that does not fit ends the pass, and later positions are not tried. A height
    // equal to the box is already too much here, unlike in SearchFontSize.
    if (w > extents.x || h >= extents.y) return cur;
    cur = std::move(candidateShown);
    joined = std::move(candidate);
    if (closes) ++joins;
  }
  return cur;
}

AutoSizeResult SearchFontSize(const AutoSizeRequest& request, UiTextMeasure& measure) {
  AutoSizeResult result;
  result.text = std::u16string(request.text);
  const std::vector<int> hairs = GetHairSpacesIdxs(request.text);
  const float step = request.fitMaxSize > 5 ? 1.0f : 0.1f;
  const bool wraps = measure.WrapsLines();

  // Hair spaces become plain spaces for the search; trimming the ends moves the positions.
  std::u16string joinable(request.text);
  std::vector<int> joinIdxs = hairs;
  if (!hairs.empty() && wraps) {
    std::replace(joinable.begin(), joinable.end(), kHairSpace, kSpace);
    const std::u16string_view trimmed = Unicode::TrimWhiteSpace(joinable);
    // Taken while trimmed still points into joinable, before the assignment replaces that buffer.
    // Two characters trimmed in front move a hair space from index 5 to 3.
    const int lead = static_cast<int>(trimmed.data() - joinable.data());
    joinable = std::u16string(trimmed);
    for (int& p : joinIdxs) p -= lead;
  }

  // If the maximum is below the minimum the body never runs, and triedAny stays false.
  for (float size = request.fitMaxSize; size >= request.fitMinSize; size -= step) {
    ++result.sizesTried;
    result.triedAny = true;
    const float scale = size / request.designSize;
    result.lastScale = scale;
    // The smaller the scale, the more room in renderer units: size 30 gives scale 0.6, so a 300 x
    // 90 container offers 500 x 150.
    const Vector2 ext = request.container / scale;

    std::u16string t = request.softHyphens ? ProcessSoftHyphen(joinable, measure, ext) : joinable;
    const float h = measure.PreferredHeight(t, ext);
    // A text that can wrap at spaces only needs its longest word to fit the width; otherwise the
    // whole text has to.
    if (wraps && t.find(kSpace) != std::u16string::npos) {
      const float w = LongestWordWidth(t, measure, ext);
      if (h > ext.y || w > ext.x) continue;
      if (!hairs.empty()) t = ProcessHairSpace(joinable, t, measure, ext, joinIdxs, request.softHyphens);
    } else {
      const float w = measure.PreferredWidth(t, ext);
      if (h > ext.y || w > ext.x) continue;
    }
    // Checked on the final string, after hair spaces may have joined words into longer ones.
    if (LongestWordWidth(t, measure, ext) <= ext.x) {
      result.fitted = true;
      result.size = size;
      result.text = std::move(t);
      break;
    }
  }
  return result;
}

std::u16string MakeLineBreaksExplicit(std::u16string_view text, const std::vector<int>& lineStarts,
                                      std::u16string_view colorOpenTag) {
  std::u16string t(text);
  // Runs from the last line back, so an insertion does not shift the starts still to be handled.
  // The first line needs no break and is skipped.
  for (size_t li = lineStarts.size(); li-- > 1;) {
    const int s = lineStarts[li];
    const int p = s - 1;
    if (p < 0 || static_cast<size_t>(s) > t.size()) continue;
    const char16_t c = t[static_cast<size_t>(p)];
    if (c == u'\n') continue;
    if (Unicode::IsWhiteSpace(c)) {
      // Replacing keeps the length: a line start of 3 in "ab cd" turns the space at 2 into the
      // newline.
      t[static_cast<size_t>(p)] = u'\n';
    } else if (c != u'>') {
      // A word broken between characters keeps all its letters.
      t.insert(static_cast<size_t>(s), 1, u'\n');
    } else {
      const size_t k =
          colorOpenTag.empty() ? std::u16string::npos : t.rfind(colorOpenTag, static_cast<size_t>(p));
      // The space before the tag gives way to the newline: with the tag at 2, the newline goes in
      // at 2 and the space at 1 is removed. Without such a space the text is left unchanged at
      // this line.
      if (k != std::u16string::npos && k > 0 && t[k - 1] == kSpace) {
        t.insert(k, 1, u'\n');
        t.erase(k - 1, 1);
      }
    }
  }
  return t;
}

}  // namespace vel
