/*
 * Checks RichTextGenerator from markup to placed characters. Rebuild parses the text, breaks it
 * into lines and fills the records, line counts and preferred size that the tests then read;
 * BuildQuads comes after it and gives the coloured quads. A further Rebuild replaces the earlier
 * result, so one generator can serve several texts. Expected widths are measured with the same
 * font instead of being written as numbers, so they follow its real advances.
 */
#include "platform/text/rich_text_generator.h"

#include <gtest/gtest.h>

#include <limits>

#include "text_test_util.h"

namespace vel {
namespace {

using testing::Noto;
using testing::S;

// A wrap width of 0 means no wrapping, so by default the only line breaks are those in the text
// itself.
RichTextSettings Settings(float size = 1, float wrap = 0) {
  RichTextSettings s;
  s.font = Noto();
  s.size = size;
  s.wrapWidth = wrap;
  return s;
}

std::u16string DrawnText(const RichTextGenerator& g) {
  std::u16string out;
  for (auto& r : g.Records()) out.push_back(r.character);
  return out;
}

TEST(RichTextGenerator, MarkupIsParsedAndOnlyDrawnCharactersHaveRecords) {
  RichTextGenerator g;
  ASSERT_TRUE(g.Rebuild(u"a <c=#FF0000>red</c> <c=blue>word", Settings()));
  EXPECT_EQ(S(g.ParsedText()), "a red <c=blue>word");  // the unclosed tag is text
  EXPECT_EQ(S(DrawnText(g)), "a red <c=blue>word");
  // The tag takes 11 units from index 2, so 'r' is at 2 + 11 = 13 in the source, while its record
  // number counts drawn characters only.
  EXPECT_EQ(g.Records()[2].index, 13);  // 'r' of "red" sits after its tag in the source
  auto quads = g.BuildQuads(50);
  size_t red = 0;
  for (auto& q : quads) red += q.color == Color32{255, 0, 0, 255};
  EXPECT_EQ(red, 3u);
  // Rich text off: tags are drawn.
  RichTextSettings plain = Settings();
  plain.richText = false;
  ASSERT_TRUE(g.Rebuild(u"<c=red>x</c>", plain));
  EXPECT_EQ(g.Records().size(), 12u);
}

TEST(RichTextGenerator, RecordsFollowThePen) {
  RichTextGenerator g;
  ASSERT_TRUE(g.Rebuild(u"Ёлка\nснег", Settings(2)));
  const auto& r = g.Records();
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[4].character, u'\n');
  EXPECT_EQ(r[4].advance, 0);
  EXPECT_EQ(r[5].line, 1);
  EXPECT_FLOAT_EQ(r[5].position.x, 0);
  EXPECT_LT(r[5].position.y, r[0].position.y);
  // Stops before the newline record at index 4, after which the pen returns to x = 0.
  for (size_t k = 0; k + 1 < 4; ++k) {
    EXPECT_NEAR(r[k + 1].position.x, r[k].position.x + r[k].advance, 1e-5f);
    EXPECT_LT(r[k].bottomLeft.x, r[k].bottomRight.x);
    EXPECT_FLOAT_EQ(r[k].bottomLeft.y, r[k].bottomRight.y);
    EXPECT_LE(r[k].bottomLeft.y, r[k].position.y + 1e-5f);  // letters sit on or below... their baseline
  }
  EXPECT_NEAR(g.PreferredWidth(), Noto()->MeasureWidth(u"Ёлка", 2), 1e-4f);
}

TEST(RichTextGenerator, HyphenatesARussianAndAnEnglishWordAtTheWrapWidth) {
  struct Case {
    std::u16string text, firstLine, hyphenated;
  };
  const Case cases[] = {
      {u"Мы будем переносить", u"Мы будем пере-", u"Мы будем пере-\nносить"},
      {u"a hyphenation", u"a hyphen-", u"a hyphen-\nation"},
  };
  auto font = Noto();
  for (const auto& c : cases) {
    RichTextGenerator g;
    // Room for the first line with its hyphen, not for one more syllable.
    RichTextSettings s = Settings(1, font->MeasureWidth(c.firstLine, 1) + 0.01f);
    ASSERT_TRUE(g.Rebuild(c.text, s));
    EXPECT_EQ(S(g.HyphenatedText()), S(c.hyphenated));
    EXPECT_EQ(g.LineCount(), 2);
    std::u16string line0;
    for (auto& r : g.Records())
      if (r.line == 0) line0.push_back(r.character);
    EXPECT_EQ(S(line0), S(c.firstLine));
    EXPECT_EQ(g.Records()[c.firstLine.size() - 1].index, -1);  // the hyphen is added, not from the text
    EXPECT_LE(g.PreferredWidth(), s.wrapWidth);

    // Without hyphenation the word moves to the next line after the space (given the room for it).
    s.hyphenate = false;
    // The whole word can be wider than the hyphenated first line, so the larger width is taken. It
    // still can't hold the full text, so a break after the space is needed.
    s.wrapWidth = std::max(s.wrapWidth, font->MeasureWidth(c.text.substr(c.text.rfind(u' ') + 1), 1) + 0.01f);
    ASSERT_TRUE(g.Rebuild(c.text, s));
    const size_t cut = c.text.rfind(u' ') + 1;
    const std::u16string moved = c.text.substr(0, cut) + u"\n" + c.text.substr(cut);
    EXPECT_EQ(S(g.HyphenatedText()), S(moved));
  }
}

TEST(RichTextGenerator, NoWrapWidthKeepsOneLine) {
  RichTextGenerator g;
  ASSERT_TRUE(g.Rebuild(u"один два три четыре пять шесть семь", Settings(1, 0)));
  EXPECT_EQ(g.LineCount(), 1);
  ASSERT_TRUE(g.Rebuild(u"один два три четыре пять шесть семь", Settings(1, 3)));
  EXPECT_GT(g.LineCount(), 2);
  EXPECT_LE(g.PreferredWidth(), 3.0f);
}

TEST(RichTextGenerator, HeightLimitCutsOffOrIsIgnored) {
  RichTextGenerator g;
  auto font = Noto();
  float lh = font->Metrics(1).lineHeight;
  RichTextSettings s = Settings();
  // 2.2 line heights leave room for two whole lines; the third would need 3, so it is dropped
  // rather than cut through.
  s.heightLimit = lh * 2.2f;
  s.limitMode = HeightLimitMode::CutOff;
  ASSERT_TRUE(g.Rebuild(u"a\nb\nc\nd", s));
  EXPECT_EQ(g.LineCount(), 4);
  // The limit trims only what is drawn: LineCount and PreferredHeight still report all four lines.
  EXPECT_EQ(g.DrawnLineCount(), 2);
  EXPECT_EQ(S(DrawnText(g)), "a\nb\n");
  EXPECT_NEAR(g.PreferredHeight(), 4 * lh, 1e-4f);
  s.limitMode = HeightLimitMode::Ignore;
  ASSERT_TRUE(g.Rebuild(u"a\nb\nc\nd", s));
  EXPECT_EQ(g.DrawnLineCount(), 4);
}

TEST(RichTextGenerator, AlignmentAnchorAndBaseOffset) {
  auto font = Noto();
  const float wrap = 10;
  float w = font->MeasureWidth(u"снег", 1);
  float lh = font->Metrics(1).lineHeight;
  struct Case {
    RichTextAlign align;
    TextAnchor anchor;
    float lineX;
    Vector2 offset;
  };
  // The anchor works on the wrap width, not the text width: for MiddleCenter the block moves left
  // by 10 / 2 = 5 and, with y pointing up, rises by half a line.
  const Case cases[] = {
      {RichTextAlign::Left, TextAnchor::UpperLeft, 0, {0, 0}},
      {RichTextAlign::Center, TextAnchor::MiddleCenter, (wrap - w) / 2, {-wrap / 2, lh / 2}},
      {RichTextAlign::Right, TextAnchor::LowerRight, wrap - w, {-wrap, lh}},
  };
  for (auto& c : cases) {
    RichTextGenerator g;
    RichTextSettings s = Settings(1, wrap);
    s.alignment = c.align;
    s.anchor = c.anchor;
    // The base offset goes into AnchorOffset and leaves the positions in the records unchanged.
    s.baseOffset = {0.25f, -0.5f};
    ASSERT_TRUE(g.Rebuild(u"снег", s));
    EXPECT_NEAR(g.Records()[0].position.x, c.lineX, 1e-4f) << int(c.align);
    EXPECT_NEAR(g.AnchorOffset().x, c.offset.x + 0.25f, 1e-4f) << int(c.anchor);
    EXPECT_NEAR(g.AnchorOffset().y, c.offset.y - 0.5f, 1e-4f) << int(c.anchor);
  }
}

TEST(RichTextGenerator, BadValuesGiveNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A null font, a zero size and a NaN wrap width must each make Rebuild return false, with the
  // getters still answering with empty results.
  RichTextSettings noFont = Settings(), zero = Settings(0), nanWrap = Settings(1, nan);
  noFont.font = nullptr;
  for (const RichTextSettings* s : {&noFont, &zero, &nanWrap}) {
    RichTextGenerator g;
    EXPECT_FALSE(g.Rebuild(u"text", *s));
    EXPECT_TRUE(g.Records().empty());
    EXPECT_EQ(g.PreferredWidth(), 0);
    EXPECT_TRUE(g.BuildQuads(10).empty());
  }
}

TEST(RichTextGenerator, SpaceBreaksAreWrittenOutAsSpaceNewline) {
  RichTextGenerator g;
  auto font = Noto();
  // Fits the last word alone but no two words together, so each gets its own line.
  RichTextSettings s = Settings(1, font->MeasureWidth(u"осень", 1) + 0.01f);
  s.hyphenate = false;
  ASSERT_TRUE(g.Rebuild(u"зима <c=red>лето</c> осень", s));
  // The breaks are written into the source text with its tags kept: the second comes after the
  // closing tag and the space that follows it.
  EXPECT_EQ(S(g.HyphenatedText()), "зима \n<c=red>лето</c> \nосень");
}

}  // namespace
}  // namespace vel
