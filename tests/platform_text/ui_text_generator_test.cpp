/*
 * Checks text layout from settings to drawn quads, using the shipped font. Populate lays a text
 * out and leaves character records, lines and preferred sizes to be read; BuildQuads then turns
 * that layout into quads for a given screen scale, putting glyphs in the atlas of the shared
 * FontLibrary. Expected widths and heights come mainly from the font's own measurements, so the
 * tests do not depend on fixed pixel numbers. The shared atlas keeps glyphs from one test to the
 * next, so checks on it must allow for what is already there.
 */
#include "platform/text/ui_text_generator.h"

#include <gtest/gtest.h>

#include <limits>

#include "text_test_util.h"

namespace vel {
namespace {

using testing::Noto;
using testing::S;

// The base settings for these tests; a test changes only the fields it is about. The size defaults
// to 50, which the direct font measurements below use too, so a test that passes another size
// cannot compare with those.
UiTextSettings Box(float width, float height, float size = 50) {
  UiTextSettings s;
  s.font = Noto();
  s.fontSize = size;
  s.extents = {width, height};
  s.pivot = {0, 1};  // origin at the top-left corner: x from 0, y down to -height
  s.alignment = TextAnchor::UpperLeft;
  return s;
}

std::vector<int> LineStarts(const UiTextGenerator& g) {
  std::vector<int> out;
  for (auto& l : g.Lines()) out.push_back(l.startCharIdx);
  return out;
}

TEST(UiTextGenerator, OneRecordPerUnitPlusTheTrailingOne) {
  UiTextGenerator g;
  const std::u16string text = u"Hello there";  // 11 units
  ASSERT_TRUE(g.Populate(text, Box(2000, 200)));
  // Eleven units and the trailing record make 12. The trailing record has no width and stands
  // where the next character would go, so its x equals the width of the line.
  ASSERT_EQ(g.CharacterCount(), 12);
  EXPECT_EQ(g.CharacterCountVisible(), 11);
  const auto& c = g.Characters();
  for (int i = 0; i < 11; ++i) {
    EXPECT_GT(c[i].charWidth, 0) << i;
    EXPECT_NEAR(c[i + 1].cursorPos.x, c[i].cursorPos.x + c[i].charWidth, 1e-3f) << i;
    EXPECT_FLOAT_EQ(c[i].cursorPos.y, 0);  // the top of the only line is the box's top
  }
  EXPECT_EQ(c[11].charWidth, 0);
  EXPECT_NEAR(c[11].cursorPos.x, g.PreferredWidth(), 1e-3f);
  EXPECT_NEAR(g.PreferredWidth(), Noto()->MeasureWidth(text, 50), 1e-3f);

  // Tags count as characters of no width.
  ASSERT_TRUE(g.Populate(u"<b>Hi</b>", Box(2000, 200)));
  // Nine units and the trailing record. Index 0 is the '<' of the opening tag, 3 is 'H' and 5 is
  // the '<' of the closing tag.
  ASSERT_EQ(g.CharacterCount(), 10);
  EXPECT_EQ(g.Characters()[0].charWidth, 0);
  EXPECT_GT(g.Characters()[3].charWidth, 0);
  EXPECT_EQ(g.Characters()[5].charWidth, 0);
  // An empty text still has the trailing record.
  ASSERT_TRUE(g.Populate(u"", Box(100, 100)));
  EXPECT_EQ(g.CharacterCount(), 1);
  EXPECT_EQ(g.LineCount(), 1);
}

TEST(UiTextGenerator, WrapsAtSpacesWithinTheBox) {
  UiTextGenerator g;
  auto font = Noto();
  const std::u16string text = u"Снег идёт тихо и мягко";
  float word = font->MeasureWidth(u"Снег идёт", 50);
  // Five units of slack keep rounding from pushing the second word down, yet leave no room for the
  // third.
  UiTextSettings s = Box(word + 5, 1000);
  ASSERT_TRUE(g.Populate(text, s));
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 10, 17}));  // "Снег идёт ", "тихо и ", "мягко"
  const auto& c = g.Characters();
  EXPECT_FLOAT_EQ(c[10].cursorPos.x, 0);
  EXPECT_LT(c[10].cursorPos.y, c[0].cursorPos.y);
  EXPECT_FLOAT_EQ(c[10].cursorPos.y, g.Lines()[1].topY);
  EXPECT_LE(g.PreferredWidth(), s.extents.x);
  // The distance between the tops of two lines is the upper line's height times the line spacing,
  // and y falls from line to line.
  for (size_t k = 1; k < g.Lines().size(); ++k)
    EXPECT_NEAR(g.Lines()[k - 1].topY - g.Lines()[k].topY, g.Lines()[k - 1].height * s.lineSpacing, 1e-3f);
  EXPECT_NEAR(g.PreferredHeight(), 3 * font->Metrics(50).lineHeight, 1e-2f);
  // Measuring directly must agree with the height that a full layout reports.
  EXPECT_NEAR(g.GetPreferredHeight(text, s), g.PreferredHeight(), 1e-4f);

  // No wrapping in overflow mode; '\n' always breaks.
  s.horizontalOverflow = HorizontalOverflow::Overflow;
  ASSERT_TRUE(g.Populate(text, s));
  EXPECT_EQ(g.LineCount(), 1);
  EXPECT_GT(g.PreferredWidth(), s.extents.x);
  ASSERT_TRUE(g.Populate(u"ab\ncd\n", s));
  // The last newline opens an empty third line, which starts at 6, the index of the trailing
  // record.
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(g.Characters()[2].charWidth, 0);
}

TEST(UiTextGenerator, BreaksAWordWiderThanTheBoxInsideIt) {
  UiTextGenerator g;
  auto font = Noto();
  const std::u16string word = u"Превысокомногорассмотрительствующий";
  // At a third of its own width the word needs at least three lines, and "Да " before it takes one
  // more, hence at least four.
  UiTextSettings s = Box(font->MeasureWidth(word, 50) / 3, 1000);
  ASSERT_TRUE(g.Populate(u"Да " + word, s));
  ASSERT_GE(g.LineCount(), 4);
  EXPECT_EQ(g.Lines()[1].startCharIdx, 3);  // the word first moves to its own line
  for (size_t k = 2; k < g.Lines().size(); ++k) {
    EXPECT_GT(g.Lines()[k].startCharIdx, g.Lines()[k - 1].startCharIdx);
    // The word begins at index 3, so a break inside it must come before 3 plus its length; a line
    // starting later would hold no letter.
    EXPECT_LT(g.Lines()[k].startCharIdx, 3 + static_cast<int>(word.size()));
  }
  EXPECT_LE(g.PreferredWidth(), s.extents.x + 1e-3f);

  // A box narrower than one letter still places one letter per line.
  ASSERT_TRUE(g.Populate(u"abc", Box(1, 1000)));
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 1, 2}));
}

TEST(UiTextGenerator, ALineThatStartsAfterATagStartsAtItsFirstDrawnCharacter) {
  UiTextGenerator g;
  auto font = Noto();
  const std::u16string text = u"aaa <color=red>bbb</color>";
  // There is room for "aaa bb" but not for the third 'b', so the whole word moves down.
  ASSERT_TRUE(g.Populate(text, Box(font->MeasureWidth(u"aaa bb", 50), 500)));
  ASSERT_EQ(g.LineCount(), 2);
  EXPECT_EQ(g.Lines()[1].startCharIdx, 15);  // the first 'b'; the tag stays at the end of line one
  EXPECT_EQ(text[14], u'>');
  // Index 10 is the '=' inside the tag, which runs from 4 to 14. Its record keeps the first line's
  // y although the text it colours is on the second.
  EXPECT_EQ(g.Characters()[10].cursorPos.y, g.Lines()[0].topY);
}

TEST(UiTextGenerator, AlignByGeometryPutsTheInkAtTheEdge) {
  UiTextGenerator g;
  UiTextSettings s = Box(500, 200);
  ASSERT_TRUE(g.Populate(u"Hi", s));
  float byAdvance = g.BuildQuads(1)[0].corners[0].x;
  s.alignByGeometry = true;
  ASSERT_TRUE(g.Populate(u"Hi", s));
  // Moving the ink to the edge takes away the side bearing that the first layout leaves before the
  // letter.
  float byInk = g.BuildQuads(1)[0].corners[0].x;
  EXPECT_NEAR(byInk, 0, 1.01f);  // within the pixel the pen is snapped to
  EXPECT_GT(byAdvance, 3);       // 'H' has a wide left side bearing
}

TEST(UiTextGenerator, SoftHyphenIsInvisibleInsideALineAndAHyphenAtItsEnd) {
  UiTextGenerator g;
  auto font = Noto();
  const std::u16string text = u"ab\u00ADcd ef";
  ASSERT_TRUE(g.Populate(text, Box(2000, 500)));
  EXPECT_EQ(g.LineCount(), 1);
  // Index 2 is the soft hyphen. With no break there it takes no width, and the line measures the
  // same as the text without it.
  EXPECT_EQ(g.Characters()[2].charWidth, 0);
  EXPECT_NEAR(g.PreferredWidth(), font->MeasureWidth(u"abcd ef", 50), 1e-3f);

  // Too narrow for "abcd": the line breaks after the soft hyphen, which then takes a hyphen's room.
  UiTextSettings narrow = Box(font->MeasureWidth(u"abc", 50), 500);
  ASSERT_TRUE(g.Populate(text, narrow));
  ASSERT_GE(g.LineCount(), 2);
  EXPECT_EQ(g.Lines()[1].startCharIdx, 3);
  EXPECT_NEAR(g.Characters()[2].charWidth, font->MeasureWidth(u"-", 50), 2.0f);
  EXPECT_GT(g.Characters()[2].charWidth, 0);

  // A newline written after the soft hyphen ends the line there too: the hyphen is drawn.
  ASSERT_TRUE(g.Populate(u"ab\u00AD\ncd", Box(2000, 500)));
  // The soft hyphen is at 2 and the newline at 3, so the second line starts at 4.
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 4}));
  EXPECT_GT(g.Characters()[2].charWidth, 0);
  EXPECT_EQ(g.BuildQuads(1).size(), 5u);  // a, b, the hyphen, c, d
  EXPECT_NEAR(g.PreferredWidth(), font->MeasureWidth(u"ab", 50) + g.Characters()[2].charWidth, 1e-3f);
}

TEST(UiTextGenerator, TruncateDropsLinesBelowTheBox) {
  UiTextGenerator g;
  auto font = Noto();
  float lh = font->Metrics(50).lineHeight;
  // Two and a half line heights hold two whole lines; the third would cross the bottom edge and is
  // left out.
  UiTextSettings s = Box(2000, lh * 2.5f);
  ASSERT_TRUE(g.Populate(u"one\ntwo\nthree\nfour", s));
  EXPECT_EQ(g.LineCount(), 2);
  EXPECT_EQ(g.CharacterCount(), 8 + 1);             // "one\ntwo\n" and the trailing record
  EXPECT_NEAR(g.PreferredHeight(), 4 * lh, 1e-2f);  // what the text needs, all lines
  s.verticalOverflow = VerticalOverflow::Overflow;
  ASSERT_TRUE(g.Populate(u"one\ntwo\nthree\nfour", s));
  EXPECT_EQ(g.LineCount(), 4);
  // The four words and three newlines are 18 units, plus the trailing record.
  EXPECT_EQ(g.CharacterCount(), 19);
}

TEST(UiTextGenerator, AlignmentAndPivotPlaceTheBlock) {
  UiTextGenerator g;
  auto font = Noto();
  const std::u16string text = u"Старт";
  float w = font->MeasureWidth(text, 50), lh = font->Metrics(50).lineHeight;
  struct Case {
    TextAnchor anchor;
    float x, y;  // expected cursor of the first character with the pivot in the middle of a 400×300 box
  };
  // With the pivot in the middle, the box runs from -200 to 200 in x and from -150 to 150 in y.
  // The cursor's y is the top of the line, so a line at the bottom has its cursor at -150 + lh and
  // a centred one at lh / 2.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -200, 150},
      {TextAnchor::MiddleCenter, -w / 2, lh / 2},
      {TextAnchor::LowerRight, 200 - w, -150 + lh},
      {TextAnchor::UpperCenter, -w / 2, 150},
  };
  for (auto& c : cases) {
    UiTextSettings s = Box(400, 300);
    s.pivot = {0.5f, 0.5f};
    s.alignment = c.anchor;
    ASSERT_TRUE(g.Populate(text, s));
    EXPECT_NEAR(g.Characters()[0].cursorPos.x, c.x, 1e-2f) << int(c.anchor);
    EXPECT_NEAR(g.Characters()[0].cursorPos.y, c.y, 1e-2f) << int(c.anchor);
  }
}

TEST(UiTextGenerator, PreferredSizeGrowsWithFontSize) {
  UiTextGenerator g;
  const std::u16string text = u"Текст при загрузке игры, он довольно длинный";
  float lastH = 0, lastW = 0;
  for (float size : {15.0f, 20.0f, 30.0f, 40.0f, 50.0f}) {
    UiTextSettings s = Box(600, 1000, size);
    float h = g.GetPreferredHeight(text, s);
    // Width is measured without wrapping, because wrapped lines are held to the 600 of the box and
    // need not grow with the font.
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    float w = g.GetPreferredWidth(text, s);
    EXPECT_GE(h, lastH) << size;
    EXPECT_GT(w, lastW) << size;
    lastH = h;
    lastW = w;
  }
}

TEST(UiTextGenerator, BestFitUsesTheLargestSizeThatFits) {
  UiTextGenerator g;
  const std::u16string text = u"Вельмира ищет друзей в зимнем лесу";
  UiTextSettings s = Box(500, 160);
  s.resizeForBestFit = true;
  s.bestFitMin = 10;
  s.bestFitMax = 80;
  ASSERT_TRUE(g.Populate(text, s));
  int used = g.FontSizeUsedForBestFit();
  // A result strictly between the limits shows that the height of the box decided the size, not
  // bestFitMin or bestFitMax.
  EXPECT_GT(used, 10);
  EXPECT_LT(used, 80);
  EXPECT_LE(g.PreferredHeight(), s.extents.y);
  // One size up no longer fits.
  UiTextSettings up = Box(500, 160, static_cast<float>(used + 1));
  // Laying the text out at fixed sizes confirms the choice from both sides: the size used fits in
  // 160, and the next whole size does not.
  EXPECT_GT(g.GetPreferredHeight(text, up), s.extents.y);
  UiTextSettings at = Box(500, 160, static_cast<float>(used));
  EXPECT_LE(g.GetPreferredHeight(text, at), s.extents.y);
}

TEST(UiTextGenerator, SizeTagsAndColoursReachLinesAndQuads) {
  UiTextGenerator g;
  UiTextSettings s = Box(2000, 500);
  s.color = Color::White();
  ASSERT_TRUE(g.Populate(u"a<size=100>B</size>\nc", s));
  ASSERT_EQ(g.LineCount(), 2);
  // The line takes the height of its largest text. Size 100 against 50 should give about twice the
  // height, and 1.5 leaves a margin.
  EXPECT_GT(g.Lines()[0].height, g.Lines()[1].height * 1.5f);

  ASSERT_TRUE(g.Populate(u"x<color=#FF000080>y</color>", s));
  uint64_t before = FontLibrary::Shared().Atlas().Version();
  auto quads = g.BuildQuads(1.0f);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].color, (Color32{255, 255, 255, 255}));
  // The last two digits of the tag are the alpha: hexadecimal 80 is 128.
  EXPECT_EQ(quads[1].color, (Color32{255, 0, 0, 128}));
  // The version may stay the same, since earlier tests can already have put these glyphs into the
  // shared atlas.
  EXPECT_GE(FontLibrary::Shared().Atlas().Version(), before);
  EXPECT_FALSE(FontLibrary::Shared().Atlas().Pages().empty());
}

TEST(UiTextGenerator, QuadsAreRasterisedAtTheScreenSizeButStayInLayoutUnits) {
  UiTextGenerator g;
  ASSERT_TRUE(g.Populate(u"Ж", Box(500, 200)));
  auto small = g.BuildQuads(0.2f);  // 10-pixel glyphs
  auto big = g.BuildQuads(2.0f);    // 100-pixel glyphs
  ASSERT_EQ(small.size(), 1u);
  ASSERT_EQ(big.size(), 1u);
  float hs = small[0].corners[1].y - small[0].corners[0].y, hb = big[0].corners[1].y - big[0].corners[0].y;
  EXPECT_NEAR(hs, hb, 6.0f);  // same size in layout units (up to a pixel of each raster)
  // The 100-pixel raster covers about ten times as many pixels of the page per side.
  float us = small[0].uv[2].x - small[0].uv[0].x, ub = big[0].uv[2].x - big[0].uv[0].x;
  // The rasters are 10 and 100 pixels high, a ratio of ten; asking only for six leaves room for
  // rounding, which weighs most on the small one.
  EXPECT_GT(ub, 6 * us);
  const GlyphPage& page = FontLibrary::Shared().Atlas().Pages()[static_cast<size_t>(big[0].page)];
  // Coverage is one byte per pixel, without padding at the row ends.
  EXPECT_EQ(page.coverage.size(), static_cast<size_t>(page.width * page.height));
}

TEST(UiTextGenerator, ClearedAtlasIsRefilledOnTheNextBuild) {
  UiTextGenerator g;
  ASSERT_TRUE(g.Populate(u"снег", Box(500, 200)));
  ASSERT_EQ(g.BuildQuads(1).size(), 4u);
  // This empties the shared atlas while the generator keeps its layout. The next build runs
  // without another Populate, so it has to rasterise the glyphs again and must not hand out page
  // numbers from before the clearing.
  FontLibrary::Shared().ClearGlyphCaches();
  EXPECT_TRUE(FontLibrary::Shared().Atlas().Pages().empty());
  auto quads = g.BuildQuads(1);
  ASSERT_EQ(quads.size(), 4u);
  ASSERT_FALSE(FontLibrary::Shared().Atlas().Pages().empty());
  for (auto& q : quads) EXPECT_LT(q.page, static_cast<int>(FontLibrary::Shared().Atlas().Pages().size()));
}

TEST(UiTextGenerator, NoFontOrBadValuesGiveNothing) {
  // NaN compares false with everything, so a plain "size <= 0" test would let it through; it has
  // to be turned away on its own account, and so does infinity.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  UiTextSettings noFont;
  UiTextSettings zero = Box(100, 100, 0), negative = Box(100, 100, -5), notANumber = Box(100, 100, nan);
  UiTextSettings endless = Box(inf, 100), nanBox = Box(100, nan);
  for (const UiTextSettings* s : {&noFont, &zero, &negative, &notANumber, &endless, &nanBox}) {
    // A new generator for each case, so the zero counts cannot be affected by an earlier layout.
    UiTextGenerator g;
    EXPECT_FALSE(g.Populate(u"text", *s));
    EXPECT_EQ(g.CharacterCount(), 0);
    EXPECT_EQ(g.LineCount(), 0);
    EXPECT_EQ(g.GetPreferredWidth(u"text", *s), 0);
    EXPECT_EQ(g.GetPreferredHeight(u"text", *s), 0);
    EXPECT_TRUE(g.BuildQuads(1).empty());
  }
}

TEST(UiTextGenerator, HugeScreenSizesStayWithinAnAtlasPage) {
  UiTextGenerator g;
  ASSERT_TRUE(g.Populate(u"Ы", Box(500, 200)));
  auto normal = g.BuildQuads(1);
  auto huge = g.BuildQuads(1000);  // would be a 50000-pixel glyph
  ASSERT_EQ(huge.size(), 1u);
  // Texture coordinates are fractions of a page, so multiplying by kPageSize gives pixels. Even at
  // 1000 times the scale, the glyph may take at most half a page's width.
  EXPECT_LE((huge[0].uv[2].x - huge[0].uv[0].x) * GlyphAtlas::kPageSize, GlyphAtlas::kPageSize / 2);
  float hn = normal[0].corners[1].y - normal[0].corners[0].y,
        hh = huge[0].corners[1].y - huge[0].corners[0].y;
  EXPECT_NEAR(hh, hn, 2.0f);  // drawn magnified at the same layout size
}

}  // namespace
}  // namespace vel
