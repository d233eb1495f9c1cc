/*
 * Checks where Russian and English words may be split. Most tests use the shared Hyphenator; the
 * last builds its own with a missing Russian dictionary, to see that English still works. S turns
 * the UTF-16 results into narrow strings for comparing and printing.
 */
#include "platform/text/hyphenator.h"

#include <gtest/gtest.h>

#include "text_test_util.h"

namespace vel {
namespace {

using testing::S;

TEST(Hyphenator, RussianAndEnglishWords) {
  Hyphenator& h = Hyphenator::Shared();
  // Dictionary points, at least two letters kept on each side.
  EXPECT_EQ(S(h.Hyphenate(u"переносить")), "пе-ре-но-сить");
  EXPECT_EQ(S(h.Hyphenate(u"Переносить")), "Пе-ре-но-сить");  // capitals keep their points
  EXPECT_EQ(S(h.Hyphenate(u"hyphenation")), "hy-phen-ation");
  EXPECT_EQ(S(h.Hyphenate(u"Wonderful")), "Won-der-ful");
}

TEST(Hyphenator, PointsAreUnitIndicesInsideTheWord) {
  Hyphenator& h = Hyphenator::Shared();
  auto points = h.HyphenationPoints(u"снежинка");
  ASSERT_FALSE(points.empty());
  // The word has 8 letters, so points from 2 to 6 leave at least two letters on both sides.
  for (int p : points) {
    EXPECT_GE(p, 2);
    EXPECT_LE(p, 6);
  }
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
}

TEST(Hyphenator, NonWordsHaveNoPoints) {
  Hyphenator& h = Hyphenator::Shared();
  for (auto word : {u"", u"abc", u"ёлка-палка", u"snow2024", u"cнежинка" /* Latin c */, u"\u00ABслово\u00BB"})
    EXPECT_TRUE(h.HyphenationPoints(word).empty()) << S(word);
}

TEST(Hyphenator, MissingDictionaryWarnsOnce) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  // Only the Russian path is bad. Two Russian lookups must share a single warning, and the English
  // one must add none.
  Hyphenator h("/nonexistent/hyph_ru.dic", "/usr/share/hyphen/hyph_en_US.dic");
  EXPECT_TRUE(h.HyphenationPoints(u"переносить").empty());
  EXPECT_TRUE(h.HyphenationPoints(u"переносить").empty());
  EXPECT_FALSE(h.HyphenationPoints(u"hyphenation").empty());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("/nonexistent/hyph_ru.dic"), std::string::npos);
}

}  // namespace
}  // namespace vel
