#pragma once
// UTF-16 text helpers over ICU: conversions, case mapping, character classes and regular expressions.
// Texts are std::u16string; every index and length counts 16-bit units.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel::Unicode {

inline constexpr char16_t kReplacementChar = u'\uFFFD';

// UTF-8 to UTF-16. Every invalid or truncated byte sequence becomes one U+FFFD; the number of such
// replacements is written to *invalidSequences when given (0 for clean input). Never logs: the caller
// knows which file and line it is reading and writes the warning itself.
std::u16string Utf8ToUtf16(std::string_view utf8, int* invalidSequences = nullptr);
// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Case mapping with the rules of a locale ("ru", "en_US", "tr"...); an empty locale means the
// process's default locale (see SetDefaultLocale).
std::u16string ToUpper(std::u16string_view text, std::string_view locale = {});
std::u16string ToLower(std::u16string_view text, std::string_view locale = {});
// The locale used when none is passed ("en", "ru"...); at start ICU's default (from the environment).
void SetDefaultLocale(std::string_view locale);
std::string DefaultLocale();

// Character classes by code point (a surrogate unit on its own is none of them).
// White space is the Unicode White_Space property: space, tab, line breaks, no-break space, thin and
// hair spaces and the other Zs characters.
bool IsWhiteSpace(char32_t c);
bool IsLetter(char32_t c);  // general category L*
bool IsDigit(char32_t c);   // decimal digit (Nd)
bool IsLetterOrDigit(char32_t c);
bool IsPunctuation(char32_t c);  // general category P*
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

// The text without white space (IsWhiteSpace) at both ends.
std::u16string_view TrimWhiteSpace(std::u16string_view text);

// The code point at index i (a surrogate pair read as one; an unpaired surrogate as itself) and the
// number of units it takes (1 or 2). i must be inside the text.
char32_t CodePointAt(std::u16string_view text, size_t i, int* units = nullptr);

struct RegexOptions {
  bool ignoreCase = false;
  bool multiLine = false;  // '^' and '$' match at line breaks
  bool dotAll = false;     // '.' also matches line breaks
};

// One match: start and length of the whole match, then of each capture group (-1, 0 for a group
// that took no part).
struct RegexMatch {
  int start = 0;
  int length = 0;
  std::vector<std::pair<int, int>> groups;
};

// A compiled ICU regular expression (ICU syntax: \p{L}, \s, \d, lazy quantifiers, ...).
// A pattern that does not compile writes one warning naming the pattern and ICU's reason; the regex
// is then invalid and matches nothing (Replace returns the text unchanged).
class Regex {
 public:
  Regex();
  explicit Regex(std::u16string_view pattern, RegexOptions options = {});
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  bool Valid() const;
  // Whether the pattern matches somewhere in the text.
  bool IsMatch(std::u16string_view text) const;
  // Every non-overlapping match, left to right.
  std::vector<RegexMatch> Matches(std::u16string_view text) const;
  // Every match replaced; $1.. in the replacement name capture groups, \$ is a literal dollar.
  std::u16string Replace(std::u16string_view text, std::u16string_view replacement) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One-shot forms (compile each call; keep a Regex for repeated use).
bool RegexIsMatch(std::u16string_view text, std::u16string_view pattern, RegexOptions options = {});
std::u16string RegexReplace(std::u16string_view text, std::u16string_view pattern,
                            std::u16string_view replacement, RegexOptions options = {});

}  // namespace vel::Unicode
