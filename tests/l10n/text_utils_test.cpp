/*
 * Pins down the TextUtils string helpers on UTF-16 text: character classes, line breaking, letter
 * and suffix operations, hex and JSON checks, transliteration and shuffling. Fixed inputs are
 * compared with exact outputs, often from tables of pairs. Shuffle results can differ between
 * calls, so those tests repeat the call and compare sorted characters instead. TextUtilsTestAccess
 * passes calls on to the individual steps of the shuffle.
 */
#include "l10n/text_utils.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/log.h"

namespace vel {

// Declared in vel and not in the unnamed namespace below, where it would be a different type that
// no declaration in a header could refer to.
struct TextUtilsTestAccess {
  static float EstimateShuffle(std::u16string_view a, std::u16string_view b) {
    return TextUtils::EstimateShuffle(a, b);
  }
  static std::u16string SafeShuffle(std::u16string_view s) { return TextUtils::SafeShuffle(s); }
  static std::u16string DoShuffle(std::u16string_view s) { return TextUtils::DoShuffle(s); }
};

namespace {

using U = std::u16string;

TEST(TextUtilsTest, CharacterClassesHoldTheirMembers) {
  EXPECT_EQ(TextUtils::charSoftHyphen, u'\u00AD');
  EXPECT_EQ(TextUtils::hairSpaceChar, u'\u200A');
  struct Case {
    char16_t c;
    bool apostrophe, dash, space, punctuation;
  };
  // The classes overlap and their names are loose: the plain hyphen counts as an apostrophe and as
  // punctuation but not as a dash, and the plain space is both space and punctuation. The no-break
  // space and the line feed are spaces only.
  const Case cases[] = {
      {u' ', false, false, true, true},       {u'\u00A0', false, false, true, false},
      {u'\n', false, false, true, false},     {u'\u200A', false, false, true, true},
      {u'-', true, false, false, true},       {u'\u2010', true, false, false, false},
      {u'\u058A', true, false, false, false}, {u'\uFF07', false, false, false, false},
      {u'\u00B7', false, true, false, true},  {u'\u2014', false, true, false, false},
      {u'\u00AD', false, false, false, true}, {u'\u203A', false, false, false, true},
      {u'\uFF1F', false, false, false, true}, {u'a', false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(TextUtils::IsApostropheMark(c.c), c.apostrophe);
    EXPECT_EQ(TextUtils::IsDashMark(c.c), c.dash);
    EXPECT_EQ(TextUtils::IsSpaceMark(c.c), c.space);
    EXPECT_EQ(TextUtils::IsPunctuationMark(c.c), c.punctuation);
  }
  // Every punctuation mark is distinct, so the class really has 37 members.
  EXPECT_EQ(std::set<char16_t>(TextUtils::punctuationMarks.begin(), TextUtils::punctuationMarks.end()).size(),
            37u);
}

TEST(TextUtilsTest, LongestWord) {
  // Tags in angle brackets do not count, so ab loses to cde, and on a tie the first word wins. A
  // no-break space joins, which makes один and два one word of eight characters, although
  // IsSpaceMark accepts it. A soft hyphen splits, leaving крёсток as the longer half.
  const std::pair<U, U> cases[] = {
      {u"<b>ab</b> cde", u"cde"},
      {u"abc xyz", u"abc"},
      {u"", u""},
      {u"  \n ", u""},
      {u"один\u00A0два три", u"один\u00A0два"},
      {u"пере\u00ADкрёсток да", u"крёсток"},
      {u"a<bc\nde>fgh", u"de>fgh"},  // a tag never spans a line break
      {u"ab\u2009cdef\u200Agh", u"cdef"},
      {u"<color=#FF0000>красный</color> x", u"красный"},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(TextUtils::GetWordMaximumLength(text), word);
}

TEST(TextUtilsTest, ToTwoLinesBreaksAtTheSpaceNearestTheMiddle) {
  // The chosen space is replaced by the break, so the length stays the same. In the first text the
  // middle is 4; the space at 5 is one step away and the one at 2 is two steps away. Without a
  // usable space the text is returned as it came.
  const std::pair<U, U> cases[] = {
      {u"ab cd ef", u"ab cd\nef"},  // h = 4: index 5 before index 2
      {u"abc def", u"abc\ndef"},
      {u" abcdef", u" abcdef"},  // the first character is never considered
      {u"abcdef", u"abcdef"},
      {u"", u""},
      {u"a", u"a"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TextUtils::ToTwoLines(in), out);
}

TEST(TextUtilsTest, SimpleStringOperations) {
  const uint8_t bytes[] = {7, 42, 255};
  EXPECT_EQ(TextUtils::ByteArrayToString(bytes), u"7,42,255");
  EXPECT_EQ(TextUtils::ByteArrayToString({}), u"");
  EXPECT_EQ(TextUtils::ToCamelCase(u"my_var_name"), u"MyVarName");
  // Runs of underscores and those at either end leave nothing behind.
  EXPECT_EQ(TextUtils::ToCamelCase(u"__a__b_"), u"AB");
  EXPECT_EQ(TextUtils::ToCamelCase(u"ёлка_снег"), u"ЁлкаСнег");
  // The tab stays because it is not in the space class, while the line feed goes.
  EXPECT_EQ(TextUtils::RemoveSpaceMark(u"a b\u00A0c\nd\u2009e\u200Af\tg"), u"abcdef\tg");
  EXPECT_EQ(TextUtils::RemovePunctuationMark(u"Привет, мир! (да)"), u"Приветмирда");
  EXPECT_EQ(TextUtils::SortStringABC(u"cbaБА"), u"abcАБ");
  // The result is sorted and holds a letter once, unlike the next function, which keeps the order
  // of the text.
  EXPECT_EQ(TextUtils::GetLettersABC_FromString(u"b, a; b a!"), u"ab");
  // In these two examples the third occurrence of a letter is dropped: aaab keeps two of its a,
  // and abcabcabc loses its last round.
  EXPECT_EQ(TextUtils::GetLettersFromString(u"aaab"), u"aab");
  EXPECT_EQ(TextUtils::GetLettersFromString(u"abcabcabc"), u"abcabc");
  EXPECT_EQ(TextUtils::GetCountChar(u"снеговик и снег", u'с'), 2);
  // One suffix is removed per call, even when the text ends with it twice.
  EXPECT_EQ(TextUtils::RemoveSuffix(u"name.txt.txt", u".txt"), u"name.txt");
  EXPECT_EQ(TextUtils::RemoveSuffix(u"name", u".txt"), u"name");
  // An absent string and an empty one are told apart in the log text.
  EXPECT_EQ(TextUtils::Truncate4Log(std::nullopt, 3), u"NULL");
  EXPECT_EQ(TextUtils::Truncate4Log(u"", 3), u"EMPTY");
  EXPECT_EQ(TextUtils::Truncate4Log(u"abc", 3), u"abc");
  EXPECT_EQ(TextUtils::Truncate4Log(u"abcdef", 3), u"abc");
  EXPECT_EQ(TextUtils::ReplaceSurrogate(u"a\U0001F600"), u"a\U0001F600");
  // The emoji takes two code units, at 2 and 3. A search from 3 finds its second half there, and
  // one from 4 starts at the end and gives -1.
  EXPECT_EQ(TextUtils::IndexOfSurrogate(u"ab\U0001F600", 0), 2);
  EXPECT_EQ(TextUtils::IndexOfSurrogate(u"ab\U0001F600", 3), 3);
  EXPECT_EQ(TextUtils::IndexOfSurrogate(u"ab\U0001F600", 4), -1);
  EXPECT_EQ(TextUtils::IndexOfSurrogate(u"abc", 0), -1);
}

TEST(TextUtilsTest, MinifyText) {
  // Words are cut to five characters and each gets a period after it, so quoted becomes quote. At
  // most seven are kept: h and i are lost from the nine single letters. Neighbouring separators
  // such as the comma and space, or CR LF and a quote, count as one gap.
  const std::pair<U, U> cases[] = {
      {u"Hello world, this is a test", u"Hello.world.this.is.a.test."},
      {u"", u""},
      {u"a b c d e f g h i", u"a.b.c.d.e.f.g."},
      {u"key=value-'quoted'\r\n\"x\"", u"key.value.quote.x."},
      {u"Снеговик поздравляет", u"Снего.поздр."},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TextUtils::MinifyText(in), out);
}

TEST(TextUtilsTest, JsonStringValidity) {
  // This is a shallow check of outer braces and control characters, not of JSON grammar, as the
  // accepted backspace and form feed between braces show. Tab, CR, LF, backspace and form feed
  // pass; other control codes, including U+007F and U+009F, fail, and U+00A0 is the first accepted
  // after them.
  const std::pair<U, bool> cases[] = {
      {u"{}", true},        {u"{\"a\":\t1\r\n}", true},
      {u"{\b\f}", true},    {u"", false},
      {u"{", false},        {u"[1]", false},
      {u"{\x01}", false},   {u"{\x0B}", false},
      {u"{\u007F}", false}, {u"{\u009F}", false},
      {u"{\u00A0}", true},
  };
  for (const auto& [in, valid] : cases) EXPECT_EQ(TextUtils::IsJsonStringValid(in), valid) << in.size();
}

TEST(TextUtilsTest, HexConversions) {
  // A negative number prints its 32-bit two's complement pattern, so -1 has eight digits; other
  // values carry no leading zeros.
  const std::pair<int32_t, U> toHex[] = {{0, u"0"}, {255, u"FF"}, {-1, u"FFFFFFFF"}, {0x1A2B, u"1A2B"}};
  for (const auto& [v, hex] : toHex) EXPECT_EQ(TextUtils::HexFromInt(v), hex);

  LogCapture log;
  // Prefixes are stripped repeatedly, so #0x#10 comes down to 10, which is 16. FFFFFFFF fills all
  // 32 bits and reads as -1, while 100000000 needs a 33rd bit and gives 0.
  const std::pair<U, int32_t> fromHex[] = {
      {u"#FF", 255}, {u"0xff", 255}, {u"0X1a", 26},     {u" 7f\t", 127}, {u"FFFFFFFF", -1},
      {u"zz", 0},    {u"1 2", 0},    {u"100000000", 0}, {u"#0x#10", 16},
  };
  for (const auto& [hex, v] : fromHex) EXPECT_EQ(TextUtils::IntFromHex(hex), v);
  // Bad digits and overflow give 0 without a log line; only an input that is nothing but prefix,
  // as below, is reported.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(TextUtils::IntFromHex(u"0x"), 0);
  EXPECT_EQ(TextUtils::IntFromHex(u"#"), 0);
  EXPECT_EQ(log.Count("IntFromHex: Error parse "), 2u);
}

TEST(TextUtilsTest, Transliteration) {
  EXPECT_EQ(TextUtils::ForeignCharacters().size(), 89u);
  EXPECT_EQ(TextUtils::SimilarCharacters().size(), 30u);
  // The string overload may turn one letter into several, as with Ä to Ae and Щ to Shch. The
  // overload for a single character has room for one and gives A and S.
  EXPECT_EQ(TextUtils::RemoveDiacritics(U(u"Ä")), u"Ae");
  EXPECT_EQ(TextUtils::RemoveDiacritics(u'Ä'), u'A');
  EXPECT_EQ(TextUtils::RemoveDiacritics(u'ж'), u'z');
  EXPECT_EQ(TextUtils::RemoveDiacritics(u'Щ'), u'S');
  EXPECT_EQ(TextUtils::RemoveDiacritics(u'q'), u'q');
  EXPECT_EQ(TextUtils::RemoveDiacritics(U(u"Щука ёж, Über")), u"Shchuka yozh, Ueber");
  // The soft sign and the hard sign both become an apostrophe.
  EXPECT_EQ(TextUtils::RemoveDiacritics(U(u"Вельмира съела")), u"Vel'mira s'ela");
  EXPECT_EQ(TextUtils::MakeSimilar(u"Жук"), u"ZUK");
  EXPECT_EQ(TextUtils::MakeSimilar(u"Jaqß"), u"IaqS");  // plain Latin letters stay
}

TEST(TextUtilsTest, ShuffleKeepsTheCharactersAndMovesThem) {
  // The first three texts have no other arrangement and come back as they are. ab has exactly one,
  // so its result is fixed.
  EXPECT_EQ(TextUtils::Shuffle(u""), u"");
  EXPECT_EQ(TextUtils::Shuffle(u"я"), u"я");
  EXPECT_EQ(TextUtils::Shuffle(u"aaaa"), u"aaaa");
  EXPECT_EQ(TextUtils::Shuffle(u"ab"), u"ba");
  const U texts[] = {u"abc", u"снеговик", u"aab", u"Вельмира и друзья"};
  for (const U& text : texts) {
    for (int i = 0; i < 20; ++i) {
      const U out = TextUtils::Shuffle(text);
      EXPECT_NE(out, text);
      // Comparing sorted copies catches a lost, added or repeated character whatever the order.
      EXPECT_EQ(TextUtils::SortStringABC(out), TextUtils::SortStringABC(text));
    }
  }
}

TEST(TextUtilsTest, ShuffleHelpers) {
  for (int i = 0; i < 20; ++i) {
    const U out = TextUtilsTestAccess::DoShuffle(u"abcdefgh");
    // Only the characters are checked here, not that the order changed.
    EXPECT_EQ(TextUtils::SortStringABC(out), u"abcdefgh");
  }
  // The result is fixed: the text rotated left by one, so a text of equal letters is unchanged.
  EXPECT_EQ(TextUtilsTestAccess::SafeShuffle(u"abc"), u"bca");
  EXPECT_EQ(TextUtilsTestAccess::SafeShuffle(u"aaa"), u"aaa");
  // Positions 0 and 1 agree and positions 2 and 3 differ, half of the four, hence 0.5.
  EXPECT_FLOAT_EQ(TextUtilsTestAccess::EstimateShuffle(u"abcd", u"abdc"), 0.5f);
  LogCapture log;
  EXPECT_EQ(TextUtilsTestAccess::EstimateShuffle(u"abc", u"ab"), 0.0f);
  EXPECT_TRUE(log.Contains("Original and shuffled strings either empty or have different length."));
}

TEST(TextUtilsTest, UnicodeAwareOperations) {
  EXPECT_EQ(TextUtils::ToUpper(u"вельмира abc"), u"ВЕЛЬМИРА ABC");
  // Letters, digits, the space and the tab stay, and so does the no-break space in the next check;
  // punctuation and the long dash go.
  EXPECT_EQ(TextUtils::StripNonAlphaNum(u"Привет, мир! 42\tok?"), u"Привет мир 42\tok");
  EXPECT_EQ(TextUtils::StripNonAlphaNum(u"a\u00A0b\u2014c"), u"a\u00A0bc");
  // The result is still a string of 16-bit units, each holding one UTF-8 byte: я is U+044F, which
  // encodes as D1 8F and takes two units.
  EXPECT_EQ(TextUtils::Utf16ToUtf8(u"Aя"), U({u'A', char16_t(0xD1), char16_t(0x8F)}));
  EXPECT_EQ(TextUtils::Utf16ToUtf8(u""), u"");
}

}  // namespace
}  // namespace vel
