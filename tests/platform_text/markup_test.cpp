/*
 * Checks three markup parsers: one for UI tags, one for short colour tags and one that treats
 * everything as text. Their result holds the visible text, a table of styles, an entry per source
 * unit that points into this table, and a map from visible units back to the source. A tag counts
 * only if it is known, well formed and closed in order; otherwise it stays in the text as written.
 */
#include "platform/text/markup.h"

#include <gtest/gtest.h>

#include "text_test_util.h"

namespace vel {
namespace {

using testing::S;

struct MarkupCase {
  std::u16string source;
  std::u16string visible;
};

TEST(UiMarkup, OnlyBalancedKnownTagsAreMarkup) {
  const MarkupCase cases[] = {
      {u"<color=#FF0000>Hi</color> you", u"Hi you"},
      {u"<b>bold <i>both</i></b>", u"bold both"},
      {u"<size=30>big</size>", u"big"},
      {u"<color=red>named</color>", u"named"},
      {u"<b>never closed", u"<b>never closed"},
      {u"closed only</b>", u"closed only</b>"},
      {u"<b><i>crossed</b></i>", u"<b>crossed</b>"},  // only the <i> pair nests properly
      {u"<u>unknown</u>", u"<u>unknown</u>"},
      {u"<color=#GG0000>bad colour</color>", u"<color=#GG0000>bad colour</color>"},
      {u"<size=-3>bad size</size>", u"<size=-3>bad size</size>"},
      {u"<B>upper case</B>", u"<B>upper case</B>"},
      {u"a < b > c", u"a < b > c"},
      {u"<b>line\nbreak</b>", u"line\nbreak"},
      {u"<b\n>x</b>", u"<b\n>x</b>"},
      {u"<", u"<"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    MarkupResult r = ParseUiMarkup(c.source);
    EXPECT_EQ(S(r.visibleText), S(c.visible)) << S(c.source);
    // chars covers tags as well as text, so it is as long as the source; visibleToSource leaves
    // tags out and matches the visible text.
    ASSERT_EQ(r.chars.size(), c.source.size());
    ASSERT_EQ(r.visibleToSource.size(), r.visibleText.size());
    for (size_t k = 0; k < r.visibleText.size(); ++k)
      EXPECT_EQ(r.visibleText[k], c.source[static_cast<size_t>(r.visibleToSource[k])]);
  }
}

TEST(UiMarkup, StylesNestAndCloseInOrder) {
  MarkupResult r = ParseUiMarkup(u"a<b>b<color=#00FF0080>c</color>d</b>e");
  // Takes a source index, not a visible one: 'b' is visible unit 1 but sits at source index 4,
  // after a three-unit tag.
  auto styleAt = [&](size_t i) { return r.styles[static_cast<size_t>(r.chars[i].style)]; };
  EXPECT_TRUE(r.chars[1].isTag);
  EXPECT_FALSE(styleAt(0).bold);
  EXPECT_TRUE(styleAt(4).bold);  // 'b'
  EXPECT_FALSE(styleAt(4).color.has_value());
  MarkupStyle c = styleAt(21);  // 'c'
  EXPECT_TRUE(c.bold);
  ASSERT_TRUE(c.color.has_value());
  EXPECT_EQ(*c.color, (Color32{0, 255, 0, 128}));
  // The map saves counting the tag units before 'd'. By then the colour has been closed, yet the
  // outer bold must still apply.
  size_t d = r.visibleToSource[3];
  EXPECT_EQ(r.visibleText[3], u'd');
  EXPECT_TRUE(styleAt(d).bold);
  EXPECT_FALSE(styleAt(d).color.has_value());
  EXPECT_FALSE(styleAt(r.chars.size() - 1).bold);  // 'e'
}

TEST(RichMarkup, ColourTagsOnly) {
  const MarkupCase cases[] = {
      {u"<c=#FF0000>red</c> plain", u"red plain"},
      {u"<c=red>a<c=#00F>b</c></c>", u"ab"},
      {u"<c=#FF0000>open", u"<c=#FF0000>open"},
      {u"close</c>", u"close</c>"},
      {u"<color=#FF0000>ui tag</color>", u"<color=#FF0000>ui tag</color>"},
      {u"<b>bold</b>", u"<b>bold</b>"},
      {u"<c>no value</c>", u"<c>no value</c>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(S(ParseRichMarkup(c.source).visibleText), S(c.visible)) << S(c.source);
  MarkupResult r = ParseRichMarkup(u"<c=#11223344>x</c>");
  EXPECT_EQ(*r.styles[static_cast<size_t>(r.chars[12].style)].color, (Color32{0x11, 0x22, 0x33, 0x44}));
}

TEST(MarkupColor, HexFormsAndNames) {
  // Short forms double each digit: F80 reads as FF, 88, 00, which is 255, 136, 0, and C as CC, or
  // 204. Without alpha digits the colour is opaque.
  EXPECT_EQ(ParseMarkupColor(u"#F80"), (Color32{255, 136, 0, 255}));
  EXPECT_EQ(ParseMarkupColor(u"#F80C"), (Color32{255, 136, 0, 204}));
  EXPECT_EQ(ParseMarkupColor(u"#ff8000"), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(ParseMarkupColor(u"yellow"), (Color32{255, 255, 0, 255}));
  for (auto bad : {u"", u"#", u"#12345", u"FF0000", u"#12345G", u"Yellow"})
    EXPECT_FALSE(ParseMarkupColor(bad)) << S(bad);
}

TEST(PlainMarkup, EverythingVisible) {
  MarkupResult r = PlainMarkup(u"<b>x</b>");
  EXPECT_EQ(r.visibleText, u"<b>x</b>");
  // No tag is read, so the table holds just the one base style.
  EXPECT_EQ(r.styles.size(), 1u);
}

}  // namespace
}  // namespace vel
