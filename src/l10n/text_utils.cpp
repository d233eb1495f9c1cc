/*
 * Implements helpers that work on single UTF-16 units and return new strings. Removal by character
 * class goes through one filter, and transliteration through one row lookup in a dictionary.
 * Shuffling is a small search: random passes are scored against the original, the best is kept,
 * and a plain rotation steps in when no pass changed anything. No helper here keeps state between
 * calls.
 */
#include "l10n/text_utils.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/hex.h"
#include "platform/base/log.h"

namespace vel {
namespace {

template <size_t N>
bool Contains(const std::array<char16_t, N>& set, char16_t c) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

template <class Keep>
std::u16string Filter(std::u16string_view s, Keep keep) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (keep(c)) out.push_back(c);
  }
  return out;
}

bool IsWordBreak(char16_t c) {
  return c == TextUtils::spaceChar || c == TextUtils::spaceThin || c == TextUtils::hairSpaceChar ||
         c == TextUtils::charSoftHyphen || c == TextUtils::spaceNewLine;
}

// Rows are searched in order, so a character listed in two rows takes the first. The result points
// into the dictionary and is null when no row lists the character.
const TextUtils::DictRow* FindRow(std::span<const TextUtils::DictRow> dict, char16_t c) {
  for (const auto& row : dict) {
    if (row.first.find(c) != std::u16string_view::npos) return &row;
  }
  return nullptr;
}

// The white space that number parsing tolerates around a hexadecimal number.
bool IsNumberWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Widens byte by byte, which is right only for ASCII, such as the digits and commas
// ByteArrayToString builds.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::string Narrow(std::u16string_view s) {
  // Log lines only ever carry what the caller gave; keep ASCII, mark the rest.
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

std::u16string TextUtils::ByteArrayToString(std::span<const uint8_t> bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += std::to_string(bytes[i]);
  }
  return Ascii(out);
}

// Raises only the first unit of each piece and leaves the rest as written. Empty pieces vanish, so
// "_my__var" gives "MyVar".
std::u16string TextUtils::ToCamelCase(std::u16string_view t) {
  std::u16string out;
  size_t start = 0;
  while (start <= t.size()) {
    size_t end = t.find(u'_', start);
    if (end == std::u16string_view::npos) end = t.size();
    if (end > start) {
      out += ToUpper(t.substr(start, 1));
      out += t.substr(start + 1, end - start - 1);
    }
    start = end + 1;
  }
  return out;
}

// Looks outward from the middle, right side first at equal distance. In "ab cd ef" the middle is
// index 4; index 5 is a space, so the result breaks after "cd". Only the ordinary space counts,
// index 0 is not examined, and text without a fitting space comes back unchanged.
std::u16string TextUtils::ToTwoLines(std::u16string_view s) {
  std::u16string out(s);
  const size_t h = s.size() / 2;
  for (size_t d = 0; d < h; ++d) {
    if (out[h + d] == spaceChar) {
      out[h + d] = u'\n';
      return out;
    }
    if (out[h - d] == spaceChar) {
      out[h - d] = u'\n';
      return out;
    }
  }
  return out;
}

std::u16string TextUtils::RemoveTags(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'<') {
      // The shortest run up to a '>' on the same line; without one the '<' is plain text.
      size_t j = i + 1;
      while (j < text.size() && text[j] != u'>' && text[j] != u'\n') ++j;
      // If the scan stopped at a line feed or the end, control falls through and the "<" is
      // copied: "a<b>c" becomes "ac", while "1 < 2" stays whole.
      if (j < text.size() && text[j] == u'>') {
        i = j + 1;
        continue;
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

std::u16string TextUtils::GetWordMaximumLength(std::u16string_view text) {
  const std::u16string plain = RemoveTags(text);
  std::u16string_view rest(plain);
  std::u16string_view best;
  size_t start = 0;
  // Runs one step past the last unit so that the final word is closed too.
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || IsWordBreak(rest[i])) {
      if (i - start > best.size()) best = rest.substr(start, i - start);
      start = i + 1;
    }
  }
  // The view points into the local plain text, so it has to be copied before returning.
  return std::u16string(best);
}

std::u16string TextUtils::Shuffle(std::u16string_view s) {
  if (s.size() < 2) return std::u16string(s);
  const float n = static_cast<float>(s.size());
  // The share of places that must differ for an early stop. Five units need 0.625, so four must
  // differ; from six units on the share is about 0.77 whatever the length, which means eight of
  // ten.
  const float threshold = s.size() < 6 ? n * 0.125f : n / (n * 1.3f);
  std::u16string best(s);
  float bestScore = 0;
  std::u16string cur(s);
  for (int pass = 0; pass < 15; ++pass) {
    // Each pass shuffles the previous result, not the original, while the score is always taken
    // against the original.
    cur = DoShuffle(cur);
    const float score = EstimateShuffle(s, cur);
    if (score > bestScore) {
      best = cur;
      bestScore = score;
    }
    if (bestScore >= threshold) break;
  }
  // Reached with no change when each pass scored 0, as with "aaaa" or an unlucky short text.
  if (best == s) return SafeShuffle(best);
  return best;
}

std::u16string TextUtils::DoShuffle(std::u16string_view s) {
  // A sort whose comparison answers at random. A merge sort stays well-defined under a comparison
  // that contradicts itself (a library sort may run off the ends of the range).
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Seeded anew on each call from the low 32 bits of the clock, so two calls within one tick draw
  // the same sequence.
  std::mt19937 rng(static_cast<uint32_t>(ticks));
  std::uniform_real_distribution<float> coin(0.0f, 1.0f);
  std::u16string a(s);
  std::u16string buf(s.size(), u'\0');
  for (size_t width = 1; width < a.size(); width *= 2) {
    for (size_t lo = 0; lo < a.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, a.size());
      const size_t hi = std::min(lo + 2 * width, a.size());
      size_t i = lo, j = mid, k = lo;
      // The coin only picks which run gives the next unit, and the leftovers are copied
      // afterwards, so the result holds exactly the original units in another order.
      while (i < mid && j < hi) {
        const bool rightFirst = coin(rng) >= 0.5f;
        buf[k++] = rightFirst ? a[j++] : a[i++];
      }
      while (i < mid) buf[k++] = a[i++];
      while (j < hi) buf[k++] = a[j++];
    }
    // The merged pass becomes the input of the next one; the old input is scratch space that the
    // next pass overwrites completely.
    a.swap(buf);
  }
  return a;
}

// Compares place by place, so swapping equal letters does not count: "aab" against "aba" differs
// in two of three places and scores about 0.67.
float TextUtils::EstimateShuffle(std::u16string_view original, std::u16string_view shuffled) {
  if (original.size() != shuffled.size()) {
    Log::Warning("Original and shuffled strings either empty or have different length.");
    return 0;
  }
  if (original.empty()) return 0;
  int differ = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    if (original[i] != shuffled[i]) ++differ;
  }
  return static_cast<float>(differ) / static_cast<float>(original.size());
}

// Rotates left until the text differs, so "aab" becomes "aba". Text made of one repeated unit
// can't differ, and the bound on i ends the loop.
std::u16string TextUtils::SafeShuffle(std::u16string_view s) {
  std::u16string cur(s);
  for (size_t i = 0; i < s.size() && cur == s; ++i) {
    std::rotate(cur.begin(), cur.begin() + 1, cur.end());
  }
  return cur;
}

// The classes overlap: "-" counts as an apostrophe mark and as punctuation, but not as a dash.
bool TextUtils::IsApostropheMark(char16_t c) { return Contains(apostrophesChars, c); }
bool TextUtils::IsDashMark(char16_t c) { return Contains(dashesChars, c); }
bool TextUtils::IsSpaceMark(char16_t c) { return Contains(spaceChars, c); }
bool TextUtils::IsPunctuationMark(char16_t c) { return Contains(punctuationMarks, c); }

std::u16string TextUtils::RemoveSpaceMark(std::u16string_view strIn) {
  return Filter(strIn, [](char16_t c) { return !IsSpaceMark(c); });
}

std::u16string TextUtils::RemovePunctuationMark(std::u16string_view strIn) {
  return Filter(strIn, [](char16_t c) { return !IsPunctuationMark(c); });
}

// Orders by code unit, not by alphabet: capitals come before small Latin letters, and "ё" lands
// after "я".
std::u16string TextUtils::SortStringABC(std::u16string_view stringIn) {
  std::u16string out(stringIn);
  std::sort(out.begin(), out.end());
  return out;
}

std::u16string TextUtils::GetLettersABC_FromString(std::u16string_view strIn) {
  std::u16string out = SortStringABC(RemovePunctuationMark(strIn));
  // unique removes only neighbours that are equal, so it depends on the sort before it. "b, a b!"
  // ends as "ab".
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::u16string TextUtils::GetLettersFromString(std::u16string_view strIn) {
  std::u16string out;
  for (char16_t c : strIn) {
    // Counts in the output so far, so "banana" loses its third "a" and gives "banan".
    if (std::count(out.begin(), out.end(), c) < 2) out.push_back(c);
  }
  return out;
}

int TextUtils::GetCountChar(std::u16string_view inStr, char16_t fChar) {
  return static_cast<int>(std::count(inStr.begin(), inStr.end(), fChar));
}

// A quick look rather than a parse: the text must open with "{" and hold no control characters
// except backspace, tab, line feed, form feed and carriage return.
bool TextUtils::IsJsonStringValid(std::u16string_view str) {
  if (str.size() < 2 || str[0] != u'{') return false;
  for (char16_t c : str) {
    const bool control = c <= 0x07 || c == 0x0B || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x9F);
    if (control) return false;
  }
  return true;
}

std::u16string TextUtils::HexFromInt(int32_t id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so the shift brings in zeros and the loop ends after at most eight digits; -1 gives
  // "FFFFFFFF". The do loop makes 0 come out as "0".
  uint32_t v = static_cast<uint32_t>(id);
  std::u16string out;
  do {
    out.insert(out.begin(), static_cast<char16_t>(kDigits[v & 0xF]));
    v >>= 4;
  } while (v != 0);
  return out;
}

// Reverses HexFromInt: "FFFFFFFF" gives -1 and "0x1F" gives 31. Prefix marks are removed wherever
// they stand. Failure also returns 0, so callers can't tell it from a real zero.
int32_t TextUtils::IntFromHex(std::u16string_view hexId) {
  std::u16string rest(hexId);
  for (std::u16string_view mark :
       {std::u16string_view(u"0x"), std::u16string_view(u"0X"), std::u16string_view(u"#")}) {
    for (size_t at = rest.find(mark); at != std::u16string::npos; at = rest.find(mark, at))
      rest.erase(at, mark.size());
  }
  if (rest.empty()) {
    Log::Warning("IntFromHex: Error parse " + Narrow(rest));
    return 0;
  }
  size_t b = 0, e = rest.size();
  while (b < e && IsNumberWhite(rest[b])) ++b;
  while (e > b && IsNumberWhite(rest[e - 1])) --e;
  if (b == e) return 0;
  uint64_t value = 0;
  for (size_t i = b; i < e; ++i) {
    const int d = HexDigitValue(rest[i]);
    if (d < 0) return 0;
    value = value * 16 + static_cast<uint64_t>(d);
    // Checked after every digit, so the value stays below 2^36 and can't overflow; leading zeros
    // do no harm.
    if (value > 0xFFFFFFFFull) return 0;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::u16string TextUtils::RemoveSuffix(std::u16string_view str, std::u16string_view suffix) {
  if (str.ends_with(suffix)) str.remove_suffix(suffix.size());
  return std::u16string(str);
}

char16_t TextUtils::RemoveDiacritics(char16_t c) {
  const DictRow* row = FindRow(ForeignCharacters(), c);
  // Takes only the first unit of the replacement and keeps the character when that is empty,
  // whereas the string overload inserts the whole replacement, or nothing.
  return row != nullptr && !row->second.empty() ? row->second[0] : c;
}

std::u16string TextUtils::RemoveDiacritics(std::u16string_view s) {
  return ReplaceWithDict(s, ForeignCharacters());
}

std::u16string TextUtils::MakeSimilar(std::u16string_view s) {
  return ReplaceWithDict(s, SimilarCharacters());
}

// Replacements are not looked up again, so rows don't chain, and the result may differ in length
// from the input.
std::u16string TextUtils::ReplaceWithDict(std::u16string_view s, std::span<const DictRow> dict) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    const DictRow* row = FindRow(dict, c);
    if (row != nullptr) {
      out += row->second;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::u16string TextUtils::Truncate4Log(std::optional<std::u16string_view> str, int size) {
  if (!str) return u"NULL";
  if (str->empty()) return u"EMPTY";
  // A negative size counts as 0 and gives an empty string.
  const size_t limit = static_cast<size_t>(std::max(size, 0));
  return std::u16string(str->substr(0, limit));
}

int TextUtils::IndexOfSurrogate(std::u16string_view s, int startIdx) {
  for (size_t i = static_cast<size_t>(std::max(startIdx, 0)); i < s.size(); ++i) {
    // Matches either half of a surrogate pair, so a start index between the two returns the second
    // half.
    if (s[i] >= 0xD800 && s[i] <= 0xDFFF) return static_cast<int>(i);
  }
  return -1;
}

std::u16string TextUtils::ReplaceSurrogate(std::u16string_view s) { return std::u16string(s); }

std::u16string TextUtils::MinifyText(std::u16string_view str) {
  static constexpr std::u16string_view kSeparators = u"'\". \n\r-=,";
  std::u16string out;
  int pieces = 0;
  size_t start = 0;
  for (size_t i = 0; i <= str.size() && pieces < 7; ++i) {
    // Runs of separators give no piece, and an apostrophe splits a word. "Hello, wonderful day"
    // becomes "Hello.wonde.day.".
    if (i == str.size() || kSeparators.find(str[i]) != std::u16string_view::npos) {
      if (i > start) {
        out += str.substr(start, std::min<size_t>(i - start, 5));
        out.push_back(u'.');
        ++pieces;
      }
      start = i + 1;
    }
  }
  return out;
}

}  // namespace vel
