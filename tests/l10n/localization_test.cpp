/*
 * Runs the static Localization functions against one two-language table and the fixture's locale
 * and settings. A lookup loads the table on first use, takes its language from the argument or
 * else from the system locale, and falls back to English and then to the key itself. The loaded
 * table stays until a reset or a forced Init, so tests set their resource before the first lookup
 * and start log captures before the load whose messages they count.
 */
#include "l10n/localization.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"

namespace vel {
namespace {

using U = std::u16string;

// Nothing is loaded in SetUp, so a test can still swap the resource or the locale before its first
// call.
class LocalizationTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    // Several rows are irregular on purpose: one lacks its ru cell, one has it empty, Старт
    // appears twice, and the numbered Снег keys skip 2. The empty last row ends the text with CR
    // LF.
    resource = Table({
        "language_short_id\ten\tru",
        "Старт\tStart\tСтарт",
        "Короткая строка\tShort row",
        "Пустой русский\tEmpty Russian\t",
        "Две строки\tTwo/lines\tДве/строки",
        "Жук%bug%ignored\tBeetle\tЖук",
        "-\tseparator\tразделитель",
        "InfoLessonsText\tFirst\tПервый",
        "-\t\t",
        "InfoLessonsText\tSecond\tВторой",
        "Старт\tStart again\tСтарт снова",
        "language_name\tEnglish\tРусский",
        "Снег0\ta\tа",
        "Снег1\tb\tб",
        "Снег3\td\tг",
        "",
    });
  }
};

TEST_F(LocalizationTest, TranslatesInTheSystemLanguage) {
  EXPECT_EQ(Localization::Translate(u"Старт"), u"Старт");
  // The locale is read again after the first lookup, so the language changes without a reload.
  locale = "en_US.UTF-8";
  EXPECT_EQ(Localization::Translate(u"Старт"), u"Start");
  EXPECT_EQ(Localization::Translate(u"Две строки"), u"Two\nlines");
  // A slash becomes a line break only when no language is passed; with an explicit one the text
  // comes back as stored.
  EXPECT_EQ(Localization::Translate(u"Две строки", u"ru"), u"Две/строки");
  // The header row is kept as an ordinary entry, so its key gives the code of the column.
  EXPECT_EQ(Localization::Translate(u"language_short_id", u"ru"), u"ru");
  EXPECT_EQ(Localization::Translate(u"language_short_id", u"en"), u"en");
}

TEST_F(LocalizationTest, MissingTextsFallBack) {
  // The direct write below needs the en map to exist, and it exists only once the table is loaded.
  Localization::Init();
  // The tables are public: a key only the "en" map holds.
  Localization::translations->at(u"en")[u"Только английский"] = u"English only";
  LogCapture log;
  // Missing in "ru": the English text, reported once for "ru".
  EXPECT_EQ(Localization::Translate(u"Только английский"), u"English only");
  EXPECT_EQ(Localization::Translate(u"Только английский"), u"English only");
  EXPECT_EQ(log.Count("The key `Только английский` not found for the `ru` language."), 1u);
  // Present but empty: the key, silently.
  log.Clear();
  EXPECT_EQ(Localization::Translate(u"Пустой русский"), u"Пустой русский");
  EXPECT_EQ(Localization::Translate(u"Короткая строка"),
            u"Короткая строка");  // a missing cell reads as empty
  EXPECT_EQ(Localization::Translate(u"Короткая строка", u"en"), u"Short row");
  EXPECT_TRUE(log.Warnings().empty());
  // Absent everywhere: the key, with "/" as a line break.
  EXPECT_EQ(Localization::Translate(u"Нет/такого"), u"Нет\nтакого");
  // This miss asks for en, so it adds nothing to the count for ru below.
  EXPECT_EQ(Localization::Translate(u"Нет/такого", u"en"), u"Нет/такого");
  EXPECT_EQ(log.Count("not found for the `ru` language."), 1u);
  // An unknown language warns on every call and falls back to "en".
  log.Clear();
  EXPECT_EQ(Localization::Translate(u"Старт", u"de"), u"Start");
  EXPECT_EQ(Localization::Translate(u"Старт", u"de"), u"Start");
  EXPECT_EQ(log.Count("Translations for `de` language not found."), 2u);
}

TEST_F(LocalizationTest, DuplicateKeysKeepTheFirstRow) {
  // Duplicates are reported while the table loads, so the capture has to start before Init.
  LogCapture log;
  Localization::Init();
  EXPECT_EQ(log.Count("duplicate key Старт in localization file!"), 2u);  // one per language column
  EXPECT_EQ(Localization::Translate(u"Старт", u"en"), u"Start");
  EXPECT_EQ(Localization::Translate(u"Старт", u"ru"), u"Старт");
}

TEST_F(LocalizationTest, ArrayRowsBuildListsInFileOrder) {
  // The two rows are separated by a - row in the table and still form one list.
  EXPECT_EQ(Localization::ArrayTranslate(u"InfoLessonsText"), (std::vector<U>{u"Первый", u"Второй"}));
  // There is no German column, and this locale leads to the English list.
  locale = "de";
  EXPECT_EQ(Localization::ArrayTranslate(u"InfoLessonsText"), (std::vector<U>{u"First", u"Second"}));
  // A key without array rows gives a list holding the key, not its translation, which would be
  // Start under this locale.
  EXPECT_EQ(Localization::ArrayTranslate(u"Старт"), (std::vector<U>{u"Старт"}));
  EXPECT_EQ(Localization::ArrayTranslate(u"AboutLessonsText"), (std::vector<U>{u"AboutLessonsText"}));
}

TEST_F(LocalizationTest, TagsKeysAndCounts) {
  EXPECT_EQ(Localization::GetTagForKey(u"Жук"), std::nullopt);  // nothing before the first load
  // This call loads the table. Counting runs through Снег0 and Снег1 and stops at the absent
  // Снег2, so Снег3 is not reached.
  EXPECT_EQ(Localization::GetKeyCount(u"Снег"), 2);
  EXPECT_EQ(Localization::GetKeyCount(u"Лёд"), 0);
  EXPECT_EQ(Localization::Translate(u"Жук", u"en"), u"Beetle");
  EXPECT_EQ(Localization::GetTagForKey(u"Жук"), U(u"bug"));
  EXPECT_EQ(Localization::GetTagForKey(u"Старт"), std::nullopt);
  EXPECT_EQ(Localization::GetAvailableLanguagesNames(), (std::vector<U>{u"English", u"Русский"}));
}

TEST_F(LocalizationTest, InitLoadsOnceUnlessForced) {
  EXPECT_FALSE(Localization::IsInitialized());
  Localization::Init();
  EXPECT_TRUE(Localization::IsInitialized());
  EXPECT_EQ(Localization::currentAppTextsString, *resource);
  // Replacing the resource changes nothing by itself: a plain Init logs a message and keeps the
  // old table.
  resource = Table({"language_short_id\ten\tru", "Старт\tGo\tПоехали"});
  LogCapture log;
  Localization::Init();
  EXPECT_TRUE(log.Contains("Localization seems to be initialized already."));
  EXPECT_EQ(Localization::Translate(u"Старт", u"en"), u"Start");
  Localization::Init(true);
  EXPECT_EQ(Localization::Translate(u"Старт", u"en"), u"Go");
  // The forced load replaces the table instead of merging into it, so the old Снег keys are gone.
  EXPECT_EQ(Localization::GetKeyCount(u"Снег"), 0);
}

TEST_F(LocalizationTest, BrokenResourcesGiveKeys) {
  struct Case {
    std::optional<std::string> text;
    std::string warning;
  };
  const Case cases[] = {
      {std::nullopt, "Preloaded/LZ-Texts: text resource not found"},
      {"lang\ten\r\nСтарт\tStart", "is not a table header"},
      {"language_short_ID\ten\tru\r\nСтарт\tStart\tСтарт", "is not a table header"},
  };
  for (const Case& c : cases) {
    // Each round needs a reset, since the load of the previous one counts as done even though it
    // failed.
    Localization::Reset();
    resource = c.text;
    LogCapture log;
    EXPECT_EQ(Localization::Translate(u"Старт", u"en"), u"Старт");
    EXPECT_TRUE(Localization::IsInitialized());  // a failed load counts as loaded, and is not retried
    EXPECT_EQ(log.Count(c.warning), 1u);
    // A usable table is put in place now to show that the next lookup still answers from the
    // failed load.
    resource = Table({"language_short_id\ten", "Старт\tStart"});
    EXPECT_EQ(Localization::Translate(u"Старт", u"en"), u"Старт");
  }
}

TEST_F(LocalizationTest, SystemLanguage) {
  // be_BY gives ru as well, while uk, de and an empty locale give en. The code may be followed by
  // a hyphen or an underscore with a region, and by an encoding suffix.
  const std::pair<std::string, U> cases[] = {
      {"ru-RU", u"ru"}, {"be_BY.UTF-8", u"ru"}, {"de_DE", u"en"}, {"en", u"en"}, {"", u"en"}, {"uk", u"en"}};
  for (const auto& [loc, code] : cases) {
    locale = loc;
    EXPECT_EQ(Localization::GetSystemLanguage(), code) << loc;
  }
  Localization::Reset();
  LogCapture log;
  locale = "ru_RU";
  // Three calls give two lines: the repeated ru_RU adds none and the change to de-DE adds one.
  // That line names German although the language returned for it is en.
  Localization::GetSystemLanguage();
  Localization::GetSystemLanguage();
  locale = "de-DE";
  Localization::GetSystemLanguage();
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "systemLanguage is Russian, native Locale is :  contains gb = False");
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[1].text, "systemLanguage is German, native Locale is :  contains gb = False");
}

TEST_F(LocalizationTest, LanguageCodes) {
  EXPECT_EQ(Localization::GetAvailableLanguages(), (std::vector<U>{u"en", u"ru"}));
  EXPECT_TRUE(Localization::IsLanguageAcceptable(u"ru"));
  // Codes are compared with their case, so RU is not ru. In the conversions below, a code the
  // table lacks turns into English: fr gives en and it gives en-us.
  EXPECT_FALSE(Localization::IsLanguageAcceptable(u"RU"));
  EXPECT_FALSE(Localization::IsLanguageAcceptable(u"tk"));
  EXPECT_EQ(Localization::FindClosestMatchingLanguage(u"ru"), u"ru");
  EXPECT_EQ(Localization::FindClosestMatchingLanguage(u"fr"), u"en");
  EXPECT_EQ(Localization::ToShortCode(u"ru-ru"), u"ru");
  EXPECT_EQ(Localization::ToShortCode(u"fr-fr"), u"en");
  EXPECT_EQ(Localization::ToFullCode(u"ru"), u"ru-ru");
  EXPECT_EQ(Localization::ToFullCode(u"it"), u"en-us");
}

TEST_F(LocalizationTest, AppTextsTimeStampSetting) {
  // A setting that is absent and one that is not a number both read as 0.
  EXPECT_EQ(Localization::GetAppTextsFileLocalTs(), 0);
  settings["app_texts_ts"] = "soon";
  EXPECT_EQ(Localization::GetAppTextsFileLocalTs(), 0);
  // The value does not fit in 32 bits, so it must stay a 64-bit number on the way to the setting
  // text and back.
  Localization::SetAppTextsFileLocalTs(638400000000000000);
  EXPECT_EQ(settings["app_texts_ts"], "638400000000000000");
  EXPECT_EQ(Localization::GetAppTextsFileLocalTs(), 638400000000000000);
  Localization::SetAppTextsFileLocalTs(-5);
  EXPECT_EQ(Localization::GetAppTextsFileLocalTs(), -5);
}

}  // namespace
}  // namespace vel
