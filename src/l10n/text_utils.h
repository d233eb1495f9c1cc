#pragma once
// String helpers shared by the text views and the rest of the game's text code: named typographic
// characters, character classes, the longest-word measure behind automatic font sizing,
// transliteration and a handful of general string operations. Texts are UTF-16; every index and
// length counts 16-bit units.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vel {

class TextUtils {
 public:
  TextUtils() = delete;

  // Named characters.
  static constexpr char16_t nullWidthChar = u'\u200C';
  static constexpr char16_t spaceChar = u' ';
  static constexpr char16_t spaceNoBreake = u'\u00A0';
  static constexpr char16_t spaceThin = u'\u2009';
  static constexpr char16_t spaceHair = u'\u200A';
  static constexpr char16_t spaceNewLine = u'\n';
  static constexpr char16_t noBreakSpace = u'\u00A0';
  static constexpr char16_t hairSpaceChar = u'\u200A';
  static constexpr char16_t minusSign = u'\u2212';
  static constexpr char16_t hyphenMinus = u'-';
  static constexpr char16_t hyphenAmerican = u'\u058A';
  static constexpr char16_t hyphen = u'\u2010';
  static constexpr char16_t hyphenNonBreaking = u'\u2011';
  static constexpr char16_t hyphenSoft = u'\u00AD';
  static constexpr char16_t charSoftHyphen = static_cast<char16_t>(173);
  static constexpr char16_t dashFigure = u'\u2012';
  static constexpr char16_t dashEn = u'\u2013';
  static constexpr char16_t dashEm = u'\u2014';
  static constexpr char16_t apostrophe = u'\'';
  static constexpr char16_t apostropheModLetter = u'\u02BC';
  static constexpr char16_t apostropheFullwidth = u'\uFF07';
  static constexpr char16_t quotation = u'"';
  static constexpr char16_t quotationLeftDoubleAngle = u'\u00AB';
  static constexpr char16_t quotationRightDoubleAngle = u'\u00BB';
  static constexpr char16_t quotationDoubleLowPaws = u'\u201E';
  static constexpr char16_t quotationDoubleLowReversedPaws = u'\u2E42';
  static constexpr char16_t quotationLeftPaws = u'\u201C';
  static constexpr char16_t quotationRightPaws = u'\u201D';
  static constexpr char16_t quotationLeftSinglePaw = u'\u2018';
  static constexpr char16_t quotationRightSinglePaw = u'\u2019';
  static constexpr char16_t quotationLeftAngle = u'\u2039';
  static constexpr char16_t quotationRightAngle = u'\u203A';
  static constexpr char16_t ellipsisHorizontal = u'\u2026';
  static constexpr char16_t ellipsisVertical = u'\u22EE';
  static constexpr char16_t fullStopIdeographic = u'\u3002';
  static constexpr char16_t commaFullwidth = u'\uFF0C';
  static constexpr char16_t commaIdeographic = u'\u3001';
  static constexpr char16_t dotMiddle = u'\u00B7';
  static constexpr char16_t parenthesisLeft = u'(';
  static constexpr char16_t parenthesisRight = u')';
  static constexpr char16_t parenthesisLeftFullwidth = u'\uFF08';
  static constexpr char16_t parenthesisRightFullwidth = u'\uFF09';

  // Character classes.
  static constexpr std::array<char16_t, 37> punctuationMarks{u' ',
                                                             u'.',
                                                             u',',
                                                             u':',
                                                             u';',
                                                             u'!',
                                                             u'\u00A1',
                                                             u'?',
                                                             u'\u00BF',
                                                             u'/',
                                                             u'\u3002',
                                                             u'\uFF0C',
                                                             u'\u3001',
                                                             u'\u00B7',
                                                             u'\uFF1A',
                                                             u'\uFF1B',
                                                             u'\uFF1F',
                                                             u'\uFF01',
                                                             ellipsisHorizontal,
                                                             hairSpaceChar,
                                                             quotation,
                                                             quotationLeftSinglePaw,
                                                             quotationRightSinglePaw,
                                                             quotationLeftPaws,
                                                             quotationRightPaws,
                                                             hyphenMinus,
                                                             charSoftHyphen,
                                                             quotationLeftDoubleAngle,
                                                             quotationRightDoubleAngle,
                                                             quotationDoubleLowPaws,
                                                             quotationDoubleLowReversedPaws,
                                                             parenthesisLeft,
                                                             parenthesisRight,
                                                             parenthesisLeftFullwidth,
                                                             parenthesisRightFullwidth,
                                                             quotationLeftAngle,
                                                             quotationRightAngle};
  static constexpr std::array<char16_t, 5> spaceChars{spaceChar, spaceNoBreake, spaceThin, spaceHair,
                                                      spaceNewLine};
  static constexpr std::array<char16_t, 6> apostrophesChars{
      apostrophe, apostropheModLetter, hyphen, hyphenMinus, hyphenAmerican, hyphenNonBreaking};
  static constexpr std::array<char16_t, 11> quotationChars{quotation,
                                                           quotationLeftDoubleAngle,
                                                           quotationRightDoubleAngle,
                                                           quotationDoubleLowPaws,
                                                           quotationDoubleLowReversedPaws,
                                                           quotationLeftPaws,
                                                           quotationRightPaws,
                                                           quotationLeftSinglePaw,
                                                           quotationRightSinglePaw,
                                                           quotationLeftAngle,
                                                           quotationRightAngle};
  static constexpr std::array<char16_t, 4> dashesChars{dashFigure, dashEn, dashEm, dotMiddle};

  // One transliteration row: every character of `source` becomes `replacement`.
  using DictRow = std::pair<std::u16string_view, std::u16string_view>;
  static std::span<const DictRow> ForeignCharacters();
  static std::span<const DictRow> SimilarCharacters();

  // Upper case by the rules of the current locale.
  static std::u16string ToUpper(std::u16string_view inStr);
  // Bytes as decimal numbers joined by ",".
  static std::u16string ByteArrayToString(std::span<const uint8_t> bytes);
  // "my_var_name" -> "MyVarName".
  static std::u16string ToCamelCase(std::u16string_view t);
  // The space nearest the middle becomes a line break.
  static std::u16string ToTwoLines(std::u16string_view s);
  // The longest word once markup tags are gone; words end at spaces, thin and hair spaces, soft
  // hyphens and line feeds (no-break spaces join words). The first of equally long words wins.
  static std::u16string GetWordMaximumLength(std::u16string_view text);
  // Every "<...>" run (no line feed inside) removed.
  static std::u16string RemoveTags(std::u16string_view text);

  // A copy with the characters moved away from their places wherever that is possible.
  static std::u16string Shuffle(std::u16string_view s);

  static bool IsApostropheMark(char16_t c);
  static bool IsDashMark(char16_t c);
  static bool IsSpaceMark(char16_t c);
  static bool IsPunctuationMark(char16_t c);
  static std::u16string RemoveSpaceMark(std::u16string_view strIn);
  static std::u16string RemovePunctuationMark(std::u16string_view strIn);
  static std::u16string SortStringABC(std::u16string_view stringIn);
  static std::u16string GetLettersABC_FromString(std::u16string_view strIn);
  // Characters in their order, none more than twice.
  static std::u16string GetLettersFromString(std::u16string_view strIn);
  static int GetCountChar(std::u16string_view inStr, char16_t fChar);
  // Only letters, white space and decimal digits stay.
  static std::u16string StripNonAlphaNum(std::u16string_view src);
  static bool IsJsonStringValid(std::u16string_view str);

  static std::u16string HexFromInt(int32_t id);
  static int32_t IntFromHex(std::u16string_view hexId);
  static std::u16string RemoveSuffix(std::u16string_view str, std::u16string_view suffix);

  static char16_t RemoveDiacritics(char16_t c);
  static std::u16string RemoveDiacritics(std::u16string_view s);
  static std::u16string MakeSimilar(std::u16string_view s);
  static std::u16string ReplaceWithDict(std::u16string_view s, std::span<const DictRow> dict);

  // "NULL" for no text, "EMPTY" for an empty one, else at most `size` units of it.
  static std::u16string Truncate4Log(std::optional<std::u16string_view> str, int size);
  static int IndexOfSurrogate(std::u16string_view s, int startIdx);
  static std::u16string ReplaceSurrogate(std::u16string_view s);
  // Up to seven words, five characters of each, each followed by ".".
  static std::u16string MinifyText(std::u16string_view str);
  // The UTF-8 encoding, one byte per 16-bit unit.
  static std::u16string Utf16ToUtf8(std::u16string_view utf16String);

 private:
  friend struct TextUtilsTestAccess;
  static std::u16string DoShuffle(std::u16string_view s);
  static float EstimateShuffle(std::u16string_view original, std::u16string_view shuffled);
  static std::u16string SafeShuffle(std::u16string_view s);
};

}  // namespace vel
