/*
 * Checks how a tab-separated text is read into translations, key tags and array rows. The header
 * row names the language of each column, and a later row holds a key followed by its texts. Flawed
 * rows still give a usable table with one warning, while a bad header makes the reader refuse the
 * text. The tests go through Read, which checks the reader's result, except where one table is
 * kept over several refusals.
 */
#include "l10n/localization_table.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace vel {
namespace {

using U = std::u16string;

// Uses EXPECT because an ASSERT cannot leave a function that returns a value. The table comes back
// even after a refusal, so a test can check that it stayed empty.
LocalizationTable Read(std::string_view text, bool expectHeader = true) {
  LocalizationTable table;
  EXPECT_EQ(ReadLocalizationTable(text, "LZ-Test", table), expectHeader);
  return table;
}

TEST(LocalizationTableTest, CellsAreVerbatimAndOnlyCrLfBreaksLines) {
  LogCapture log;
  // The first line ends in CR LF, so the lone LF further on belongs to its cell. Spaces and quotes
  // stay too, and the empty line adds no row.
  const auto t = Read("language_short_id\ten\tru\r\n key \t a\nb \t\"q\"\r\n\r\nlast\tL\tП\r\n");
  EXPECT_EQ(t.translations.at(u"en").at(u" key "), u" a\nb ");
  EXPECT_EQ(t.translations.at(u"ru").at(u" key "), u"\"q\"");
  EXPECT_EQ(t.translations.at(u"ru").at(u"last"), u"П");
  EXPECT_EQ(t.translations.at(u"en").size(), 3u);  // the header row, " key ", "last"
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(LocalizationTableTest, KeyCellTags) {
  // The key ends at the first percent sign and the tag at the next: "a%t1%rest%more" gives key "a"
  // and tag "t1". "c%" has an empty tag, and "%orphan" has no key and is dropped.
  const auto t = Read(
      "language_short_id\ten\r\n"
      "a%t1%rest%more\tA\r\n"
      "a%t2\tA2\r\n"
      "b\tB\r\n"
      "b%late\tB2\r\n"
      "c%\tC\r\n"
      "%orphan\tX");
  EXPECT_EQ(t.keyTags.at(u"a"), u"t1");
  EXPECT_EQ(t.keyTags.at(u"b"), u"late");  // the first tagged row wins, even after an untagged one
  EXPECT_EQ(t.keyTags.at(u"c"), u"");
  EXPECT_FALSE(t.keyTags.contains(u""));
  // A repeated key keeps its first text. The second row of "b" adds its tag, but B2 is not used.
  EXPECT_EQ(t.translations.at(u"en").at(u"b"), u"B");
  EXPECT_FALSE(t.translations.at(u"en").contains(u""));
}

TEST(LocalizationTableTest, DamagedTablesReadSafely) {
  struct Case {
    std::string text;
    std::string warning;  // the one warning the table gives
  };
  const Case cases[] = {
      {"language_short_id\ten\tru\r\nshort\tS\r\nshorter\r\nok\tO\tО",
       "LZ-Test line 2: 2 row(s) have fewer cells"},
      {"language_short_id\ten\ten\tru\r\nk\tfirst\tsecond\tК", "language en appears in more than one column"},
      {"language_short_id\tru\r\nk\tК", "no \"en\" column"},
      {"language_short_id\ten\r\nk\tbad \xFF\xFE byte",
       "LZ-Test line 2: bytes that are not UTF-8 were replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const auto t = Read(c.text);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(c.warning), std::string::npos) << log.Warnings()[0];
  }
  const auto shortRows = Read(cases[0].text);
  // The missing cells are present as empty texts; if they were left out, at() would throw.
  EXPECT_EQ(shortRows.translations.at(u"ru").at(u"short"), u"");
  EXPECT_EQ(shortRows.translations.at(u"en").at(u"shorter"), u"");
  const auto dup = Read(cases[1].text);
  EXPECT_EQ(dup.translations.size(), 2u);
  EXPECT_EQ(dup.translations.at(u"en").at(u"k"), u"first");
  // The Russian text still comes from the fourth column, so skipping the second "en" does not
  // shift the columns.
  EXPECT_EQ(dup.translations.at(u"ru").at(u"k"), u"К");
  const auto bad = Read(cases[3].text);
  EXPECT_EQ(bad.translations.at(u"en").at(u"k").substr(0, 4), u"bad ");
  // How many replacement characters appear is left open; the readable text before them must
  // survive.
  EXPECT_NE(bad.translations.at(u"en").at(u"k").find(u'\uFFFD'), U::npos);
}

TEST(LocalizationTableTest, HeaderChecks) {
  LogCapture log;
  LocalizationTable t;
  for (std::string_view text :
       {"", "\r\n", "language_short", "Language_short_id\ten", "x\tlanguage_short_id\ten"}) {
    // The first cell must be exactly language_short_id: a shortened name, a capital letter or a
    // place in the second column is refused.
    EXPECT_FALSE(ReadLocalizationTable(text, "LZ-Test", t)) << text;
  }
  EXPECT_TRUE(t.translations.empty());
  EXPECT_EQ(log.Count("LZ-Test: line 1 is not a table header"), 5u);
  // A byte-order mark in front of the header is not part of it.
  const auto bom = Read("\xEF\xBB\xBFlanguage_short_id\ten\r\nk\tK");
  EXPECT_EQ(bom.translations.at(u"en").at(u"k"), u"K");
}

// A table saved with LF line ends is read by them, with one warning; one whose header alone ends in
// LF while later lines end in CR LF is refused, saying so rather than that it has no header.
TEST(LocalizationTableTest, LfLineEndsAreReadOrRefusedWithTheirReason) {
  {
    LogCapture log;
    const auto t = Read("language_short_id\ten\tru\nhello\tHello\tПривет\n\nbye\tBye\tПока\n");
    // With no CR LF in the text, LF ends the rows here, and the blank line between the two adds
    // nothing.
    EXPECT_EQ(t.translations.at(u"en").at(u"hello"), u"Hello");
    EXPECT_EQ(t.translations.at(u"ru").at(u"bye"), u"Пока");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("LZ-Test: its lines end in LF only, not CR LF; read by LF"),
              std::string::npos)
        << log.Warnings()[0];
  }
  LogCapture log;
  // The first CR LF comes after the "hello" row, so by that rule the header line would swallow it.
  // False is the expected result.
  const auto mixed = Read("language_short_id\ten\tru\nhello\tHello\tПривет\r\nbye\tBye\tПока\r\n", false);
  EXPECT_TRUE(mixed.translations.empty());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("LZ-Test: line 1 ends in a lone LF, not CR LF"), std::string::npos)
      << log.Warnings()[0];
}

TEST(LocalizationTableTest, ArrayRowsWithAndWithoutEnglish) {
  const auto t = Read("language_short_id\tru\ten\r\nAboutLessonsText\tА\tA\r\n-\r\nAboutLessonsText\tБ");
  // Rows that repeat this key are collected in order, and the "-" row between them adds no entry.
  EXPECT_EQ(t.arrayTranslations.at(u"ru").at(u"AboutLessonsText"), (std::vector<U>{u"А", u"Б"}));
  // The absent English text is kept as an empty entry, so index 1 means the same row in both
  // languages.
  EXPECT_EQ(t.arrayTranslations.at(u"en").at(u"AboutLessonsText"), (std::vector<U>{u"A", u""}));
  EXPECT_FALSE(t.translations.at(u"en").contains(u"AboutLessonsText"));
  EXPECT_FALSE(t.keyTags.contains(u"AboutLessonsText"));
}

}  // namespace
}  // namespace vel
