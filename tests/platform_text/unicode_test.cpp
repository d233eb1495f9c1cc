/*
 * Checks the conversions between UTF-8 and UTF-16, case mapping, character classes and the regular
 * expressions built on them. Conversions replace malformed input with U+FFFD and carry on, and a
 * pattern that does not compile yields an object that matches nothing. Positions and lengths are
 * in UTF-16 units, so a character outside the BMP counts as two.
 */
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace vel {
namespace {

using namespace Unicode;

struct Utf8Case {
  std::string bytes;
  std::u16string text;
  int invalid;
};

TEST(Unicode, Utf8ToUtf16ReplacesEachBadSequenceOnce) {
  // The last case gives 3: the cut-off pair E2 82 is replaced once as a whole, while C0 and AF are
  // replaced separately because C0 cannot start a sequence.
  const Utf8Case cases[] = {
      {"Hi", u"Hi", 0},
      {"\xD0\x9F\xD1\x80\xD0\xB8", u"При", 0},
      {"\xF0\x9F\x8E\x84", u"\U0001F384", 0},  // outside the BMP: a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b",
       1},                     // a byte that never starts UTF-8
      {"\xD0", u"\uFFFD", 1},  // cut off at the end
      {"\xE2\x82"
       "x\xC0\xAF",
       u"\uFFFD"
       "x\uFFFD\uFFFD",
       3},  // truncated, then an overlong form
  };
  for (const auto& c : cases) {
    // Starts at a value no count can have, so a call that leaves it unwritten fails even where 0
    // is expected.
    int invalid = -1;
    EXPECT_EQ(Utf8ToUtf16(c.bytes, &invalid), c.text) << c.bytes;
    EXPECT_EQ(invalid, c.invalid) << c.bytes;
  }
}

TEST(Unicode, Utf16ToUtf8RoundTripsAndReplacesLoneSurrogates) {
  std::u16string text = u"Вельмира \U0001F384 ok";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  std::u16string lone = u"a";
  lone.push_back(char16_t(0xD800));
  lone += u"b";
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Unicode, ToUpperFollowsTheLocale) {
  EXPECT_EQ(ToUpper(u"привет, ёлка", "ru"), u"ПРИВЕТ, ЁЛКА");
  // Turkish maps 'i' to the dotted capital, so the same word gives different results under "tr"
  // and "en".
  EXPECT_EQ(ToUpper(u"istanbul", "tr"), u"İSTANBUL");
  EXPECT_EQ(ToUpper(u"istanbul", "en"), u"ISTANBUL");
  EXPECT_EQ(ToUpper(u"straße", "de"), u"STRASSE");  // one unit may become two
  EXPECT_EQ(ToLower(u"ПРИВЕТ", "ru"), u"привет");
}

TEST(Unicode, WhiteSpaceClassesIncludeNoBreakAndHairSpaces) {
  for (char32_t c : {U' ', U'\t', U'\n', U'\r', U'\u00A0', U'\u2009', U'\u200A', U'\u3000'})
    EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << uint32_t(c);
  // The soft hyphen and the zero width space are format characters in Unicode, not white space, so
  // trimming must leave them.
  for (char32_t c : {U'a', U'Я', U'\u00AD', U'\u200B', U'-'})
    EXPECT_FALSE(IsWhiteSpace(c)) << std::hex << uint32_t(c);
  EXPECT_EQ(TrimWhiteSpace(u"\u00A0\u200A ab c\n\u2009"), u"ab c");
  EXPECT_EQ(TrimWhiteSpace(u" \u200A "), u"");
}

TEST(Unicode, CharacterClasses) {
  EXPECT_TRUE(IsLetter(U'ж'));
  EXPECT_TRUE(IsLetter(U'Q'));
  EXPECT_FALSE(IsLetter(U'7'));
  EXPECT_TRUE(IsDigit(U'7'));
  EXPECT_TRUE(IsPunctuation(U'«'));
  EXPECT_TRUE(IsUpper(U'Ж'));
  EXPECT_TRUE(IsLower(U'ж'));
  int units = 0;
  EXPECT_EQ(CodePointAt(u"\U0001F384", 0, &units), U'\U0001F384');
  EXPECT_EQ(units, 2);
}

TEST(Unicode, RegexWithUnicodeClasses) {
  // What the text utilities do: strip everything but letters, spaces and digits; drop tags.
  EXPECT_EQ(RegexReplace(u"Ёлка-2024, «ура»!", u"[^\\p{L}\\s\\d]", u""), u"Ёлка2024 ура");
  EXPECT_EQ(RegexReplace(u"<color=#FF0000>Hi</color> you", u"\\<(.*?)\\>", u""), u"Hi you");
  // The lazy match does not cross a line break.
  EXPECT_EQ(RegexReplace(u"a<b\nc>d", u"\\<(.*?)\\>", u""), u"a<b\nc>d");
  EXPECT_TRUE(RegexIsMatch(u"ПРИВЕТ", u"привет", {.ignoreCase = true}));
  EXPECT_FALSE(RegexIsMatch(u"ПРИВЕТ", u"привет"));

  Regex words(u"(\\p{L}+)");
  auto m = words.Matches(u"да, нет");
  ASSERT_EQ(m.size(), 2u);
  // In "да, нет" the comma is unit 2 and the space 3, so the second word starts at 4.
  EXPECT_EQ(m[1].start, 4);
  EXPECT_EQ(m[1].length, 3);
  // The list holds the capture groups without the whole match, each as a start and a length; $1 in
  // the replacement below refers to the first of them.
  ASSERT_EQ(m[1].groups.size(), 1u);
  EXPECT_EQ(m[1].groups[0], std::make_pair(4, 3));
  EXPECT_EQ(words.Replace(u"да нет", u"[$1]"), u"[да] [нет]");
}

TEST(Unicode, BadPatternWarnsOnceAndMatchesNothing) {
  // Must exist before the pattern is compiled to catch its warning. Turning the console off does
  // not keep messages from the capture.
  LogCapture log;
  Log::SetConsoleEnabled(false);
  Regex bad(u"(unclosed");
  EXPECT_FALSE(bad.Valid());
  EXPECT_FALSE(bad.IsMatch(u"(unclosed"));
  EXPECT_EQ(bad.Replace(u"text", u"x"), u"text");
  // Still one after IsMatch and Replace: using the bad pattern does not warn again, and Replace
  // has handed its input back unchanged.
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("(unclosed"), std::string::npos);
}

}  // namespace
}  // namespace vel
