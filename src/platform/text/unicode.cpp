/*
 * Wraps ICU so that callers pass and receive only standard strings and integers. Regex matching
 * reads the caller's text through an alias, while case mapping works on a copy; results are copied
 * back into std::u16string. Both directions of UTF conversion go one code point at a time and put
 * U+FFFD in place of what cannot be encoded. A Regex holds its compiled pattern behind impl_ and
 * makes a new matcher for each call, so calls share no match position.
 */
#include "platform/text/unicode.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/base/log.h"

namespace vel::Unicode {
namespace {

// The result points into s, so the text must outlive it and whatever reads through it.
icu::UnicodeString View(std::u16string_view s) {
  // Read-only alias: no copy of the text.
  return icu::UnicodeString(false, s.data(), static_cast<int32_t>(s.size()));
}

std::u16string ToStd(const icu::UnicodeString& s) {
  // The length is passed because getBuffer() does not promise a terminating zero.
  return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<size_t>(s.length()));
}

icu::Locale LocaleFor(std::string_view name) {
  if (name.empty()) return icu::Locale::getDefault();
  // A string_view need not end in a zero, which the C string constructor needs, hence the
  // std::string.
  return icu::Locale(std::string(name).c_str());
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8, int* invalidSequences) {
  std::u16string out;
  // Enough for every input: one to three bytes give one unit and four bytes give two, so units
  // never outnumber bytes.
  out.reserve(utf8.size());
  int bad = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  int32_t length = static_cast<int32_t>(utf8.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    // Moves i past the sequence and leaves a negative c when it is ill-formed, so the loop goes on
    // after bad bytes.
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      ++bad;
      c = kReplacementChar;
    }
    if (c <= 0xFFFF) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // Code points above U+FFFF take two units: U+1F600 becomes D83D DE00.
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  if (invalidSequences) *invalidSequences = bad;
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  size_t i = 0;
  while (i < utf16.size()) {
    int units = 1;
    char32_t c = CodePointAt(utf16, i, &units);
    i += static_cast<size_t>(units);
    // CodePointAt has already joined proper pairs, so a value in this range is a lone surrogate.
    // It has to be replaced before the append, which checks nothing and would write ill-formed
    // UTF-8.
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacementChar;
    uint8_t buf[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, static_cast<UChar32>(c));
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
  }
  return out;
}

std::u16string ToUpper(std::u16string_view text, std::string_view locale) {
  // This constructor copies, giving ICU a buffer of its own to change. The result can differ in
  // length from the text: "ß" becomes "SS".
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.toUpper(LocaleFor(locale));
  return ToStd(s);
}

std::u16string ToLower(std::u16string_view text, std::string_view locale) {
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  s.toLower(LocaleFor(locale));
  return ToStd(s);
}

void SetDefaultLocale(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale(std::string(locale).c_str()), status);
  if (U_FAILURE(status)) Log::Warning("Unicode: cannot use the locale '" + std::string(locale) + "'");
}

std::string DefaultLocale() { return icu::Locale::getDefault().getName(); }

bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }
bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }
bool IsDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)); }
bool IsLetterOrDigit(char32_t c) { return u_isalnum(static_cast<UChar32>(c)); }
bool IsPunctuation(char32_t c) { return u_ispunct(static_cast<UChar32>(c)); }
bool IsUpper(char32_t c) { return u_isupper(static_cast<UChar32>(c)); }
bool IsLower(char32_t c) { return u_islower(static_cast<UChar32>(c)); }

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
  // Testing single units is enough, since no white space character lies above U+FFFF and
  // surrogates are not white space. Text that is all white space leaves begin at end and gives an
  // empty view. The result points into the caller's text.
  size_t begin = 0, end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char32_t CodePointAt(std::u16string_view text, size_t i, int* units) {
  char16_t c = text[i];
  // The bounds test comes before the read of the next unit, so a lead surrogate at the very end is
  // returned as itself.
  if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
    if (units) *units = 2;
    return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, text[i + 1]));
  }
  if (units) *units = 1;
  return c;
}

struct Regex::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;
};

// These are defined here because destroying or moving impl_ needs the complete Impl. A
// default-built or moved-from Regex has a null impl_, which Valid() tests before looking at the
// pattern.
Regex::Regex() = default;
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

Regex::Regex(std::u16string_view pattern, RegexOptions options) : impl_(std::make_unique<Impl>()) {
  uint32_t flags = 0;
  if (options.ignoreCase) flags |= UREGEX_CASE_INSENSITIVE;
  if (options.multiLine) flags |= UREGEX_MULTILINE;
  if (options.dotAll) flags |= UREGEX_DOTALL;
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  impl_->pattern.reset(icu::RegexPattern::compile(View(pattern), flags, parseError, status));
  if (U_FAILURE(status)) {
    // An empty pattern pointer is what marks the regex invalid for Valid() and the methods that
    // ask it.
    impl_->pattern.reset();
    Log::Warning("Regex: cannot compile the pattern '" + Utf16ToUtf8(pattern) + "': " + u_errorName(status) +
                 " at offset " + std::to_string(parseError.offset));
  }
}

bool Regex::Valid() const { return impl_ && impl_->pattern; }

bool Regex::IsMatch(std::u16string_view text) const {
  if (!Valid()) return false;
  UErrorCode status = U_ZERO_ERROR;
  // The matcher keeps a reference to its input instead of a copy, so the string must be a named
  // local that outlives it.
  icu::UnicodeString input = View(text);
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return false;
  bool found = m->find(status);
  return U_SUCCESS(status) && found;
}

std::vector<RegexMatch> Regex::Matches(std::u16string_view text) const {
  std::vector<RegexMatch> out;
  if (!Valid()) return out;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input = View(text);
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return out;
  // An error in mid-search ends the loop, and the matches found so far are returned.
  while (m->find(status) && U_SUCCESS(status)) {
    RegexMatch match;
    match.start = m->start(status);
    match.length = m->end(status) - match.start;
    for (int32_t g = 1; g <= m->groupCount(); ++g) {
      // A group that took no part starts at -1. Matching (a)|(b) against "b" gives the groups (-1,
      // 0) and (0, 1).
      int32_t s = m->start(g, status);
      int32_t e = m->end(g, status);
      match.groups.emplace_back(s, s < 0 ? 0 : e - s);
    }
    out.push_back(std::move(match));
  }
  return out;
}

std::u16string Regex::Replace(std::u16string_view text, std::u16string_view replacement) const {
  if (!Valid()) return std::u16string(text);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input = View(text);
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(input, status));
  if (U_FAILURE(status)) return std::u16string(text);
  // Fails when the replacement names a group the pattern lacks, such as $9 with one group; the
  // text then comes back unchanged.
  icu::UnicodeString result = m->replaceAll(View(replacement), status);
  if (U_FAILURE(status)) {
    Log::Warning("Regex: bad replacement '" + Utf16ToUtf8(replacement) + "': " + u_errorName(status));
    return std::u16string(text);
  }
  return ToStd(result);
}

bool RegexIsMatch(std::u16string_view text, std::u16string_view pattern, RegexOptions options) {
  // A pattern that does not compile warns on each call and gives false.
  return Regex(pattern, options).IsMatch(text);
}

std::u16string RegexReplace(std::u16string_view text, std::u16string_view pattern,
                            std::u16string_view replacement, RegexOptions options) {
  return Regex(pattern, options).Replace(text, replacement);
}

}  // namespace vel::Unicode
