#include "text/ui_text_passes.h"

#include <gtest/gtest.h>

#include "fake_measure.h"

namespace vel {
namespace {

using U = std::u16string;

TEST(UiTextPassesTest, SoftHyphens) {
  FakeMeasure m;  // 25 units a character
  struct Case {
    U text;
    float boxWidth;
    U shown;
  };
  const Case cases[] = {
      {u"ab\u00ADcd ef", 1000, u"abcd ef"},           // one line: the soft hyphen goes
      {u"abc\u00ADdefgh", 100, u"abc\u00AD\ndefgh"},  // broken: a newline follows it
      {u"a\u00ADb\u00ADc", 1000, u"a\u00ADbc"},       // only the word's last one counts
      {u"xy ab\u00ADcd", 1000, u"xy abcd"},
      {u"ab\u00AD", 1000, u"ab\u00AD"},  // the last character never ends a word before itself
      {u"one two", 10, u"one two"},      // no soft hyphen: untouched
      {u"", 100, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessSoftHyphen(c.text, m, {c.boxWidth, 1000}), c.shown);
}

TEST(UiTextPassesTest, HairSpaceIndices) {
  EXPECT_EQ(GetHairSpacesIdxs(u"ab\u200Acd\u200A"), (std::vector<int>{2, 5}));
  EXPECT_TRUE(GetHairSpacesIdxs(u"ab cd").empty());
}

TEST(UiTextPassesTest, SizeStepsBySinglePrecisionSubtraction) {
  FakeMeasure m;
  struct Case {
    float max, min;
    int tried;
  };
  // The text never fits, so every size of the range is tried.
  const Case cases[] = {{50, 15, 36}, {4, 1, 31}, {1.5f, 1, 5}, {1.2f, 1, 3}, {10, 20, 0}};
  for (const Case& c : cases) {
    const AutoSizeResult r = SearchFontSize(
        {.text = u"abcdefghij", .container = {0.01f, 0.01f}, .fitMaxSize = c.max, .fitMinSize = c.min}, m);
    EXPECT_EQ(r.sizesTried, c.tried) << c.max << ".." << c.min;
    EXPECT_FALSE(r.fitted);
  }
  const AutoSizeResult r =
      SearchFontSize({.text = u"abc\u200Ad\u00ADe", .container = {1, 1}, .softHyphens = true}, m);
  EXPECT_FLOAT_EQ(r.lastScale, 15.0f / 50.0f);
  EXPECT_EQ(r.text, u"abc\u200Ad\u00ADe");  // shown as given when nothing fits
}

TEST(UiTextPassesTest, FirstSizeThatFits) {
  struct Case {
    U text;
    Vector2 container;
    bool wrap;
    float size;
    U shown;
  };
  const Case cases[] = {
      // "abcd" is 100 wide at size 50: it fits once 50 * 50 / size >= 100.
      {u"abcd", {50, 1000}, true, 25, u"abcd"},
      // Two lines of 60 need 120: 100 * 50 / size >= 120 first at 41; then "abcd" fits too.
      {u"ab\u200Acd", {100, 100}, true, 41, u"abcd"},
      // "abcd" never fits 90 wide at size 50, so the break stays open.
      {u"ab\u200Acd", {90, 1000}, true, 50, u"ab cd"},
      // Without wrapping the whole width (125) counts: 60 * 50 / size >= 125 first at 24.
      {u"ab cd", {60, 1000}, false, 24, u"ab cd"},
      // Leading white space is trimmed before the breaks are tried.
      {u" \u200Aab\u200Acd", {1000, 1000}, true, 50, u"abcd"},
      {u"ab\u00ADcd ef", {1000, 1000}, true, 50, u"abcd ef"},
  };
  for (const Case& c : cases) {
    FakeMeasure m;
    m.wrap = c.wrap;
    const bool soft = c.text.find(u'\u00AD') != U::npos;
    const AutoSizeResult r =
        SearchFontSize({.text = c.text, .container = c.container, .softHyphens = soft}, m);
    ASSERT_TRUE(r.fitted) << c.size;
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_FLOAT_EQ(r.lastScale, c.size / 50);
  }
}

TEST(UiTextPassesTest, HairSpaceClosesWhileItFits) {
  FakeMeasure m;
  // "ab cd ef" in a box 130 wide and 200 high: "abcd ef" still fits (longest word 100, two lines),
  // "abcdef" does not (150 > 130), so the second break stays open.
  const U joinable = u"ab cd ef";
  EXPECT_EQ(ProcessHairSpace(joinable, joinable, m, {130, 200}, {2, 5}, false), u"abcd ef");
  // The height must stay strictly below the box: one line of 60 in a box 60 high fails at once.
  EXPECT_EQ(ProcessHairSpace(u"ab cd", u"ab cd", m, {1000, 60}, {2}, false), u"ab cd");
  EXPECT_EQ(ProcessHairSpace(u"ab cd", u"ab cd", m, {1000, 61}, {2}, false), u"abcd");
  EXPECT_EQ(ProcessHairSpace(u"", u"", m, {1000, 61}, {2}, false), u"");
}

TEST(UiTextPassesTest, LineBreaksMadeExplicit) {
  struct Case {
    U text;
    std::vector<int> starts;
    U out;
  };
  const Case cases[] = {
      {u"ab cd ef", {0, 3, 6}, u"ab\ncd\nef"},
      {u"abcdef", {0, 3}, u"abc\ndef"},  // a word broken between characters keeps its letters
      {u"ab\ncd", {0, 3}, u"ab\ncd"},
      {u"ab <color=#f00>cd</color>", {0, 15}, u"ab\n<color=#f00>cd</color>"},
      {u"ab<color=#f00>cd", {0, 14}, u"ab<color=#f00>cd"},
      {u"ab\u2009cd", {0, 3}, u"ab\ncd"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeLineBreaksExplicit(c.text, c.starts, u"<color="), c.out);
}

}  // namespace
}  // namespace vel
