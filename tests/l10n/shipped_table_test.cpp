// The table the game ships: it reads without a warning and holds every text the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "l10n/localization.h"
#include "localization_fixture.h"

namespace vel {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShippedTableTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    resource = ReadFile(std::string(VELMIRA_SOURCE_DIR) + "/assets/Preloaded/LZ-Texts.txt");
    ASSERT_TRUE(resource.has_value());
  }
};

TEST_F(ShippedTableTest, ReadsCleanlyAndIsRectangular) {
  LogCapture log;
  Localization::Init();
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_TRUE(resource->ends_with("\r\n"));
  std::istringstream lines(*resource);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(line.ends_with('\r')) << line;  // every line ends in CR LF
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
}

const std::u16string kMenuKeys[] = {
    u"Вельмира", u"Старт", u"Продолжить", u"Об игре", u"Выход", u"Текст об игре", u"Brellin", u"Назад",
    u"Текст при загрузке", u"Вперед", u"language_name",
    u"Взрослым: подержите логотип, чтобы заглянуть к нам в гости.",
    // the parents' corner
    u"Для взрослых", u"Музыка", u"Звуки", u"Без звука", u"Язык", u"Как в системе", u"Кнопки на экране",
    u"Маленькие", u"Средние", u"Большие", u"Полный экран", u"Да", u"Нет", u"Подсказки", u"Забыть успехи",
    u"Забыть успехи? Точно?", u"Успехи забыты", u"Голоса"};

TEST_F(ShippedTableTest, EveryMenuTextIsTranslated) {
  LogCapture log;
  for (const std::u16string& key : kMenuKeys) {
    for (const char16_t* language : {u"en", u"ru"}) {
      const std::u16string text = Localization::Translate(key, language);
      EXPECT_FALSE(text.empty());
      if (std::u16string_view(language) == u"en") {
        EXPECT_NE(text, key);
      }
    }
  }
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_EQ(Localization::GetAvailableLanguagesNames(),
            (std::vector<std::u16string>{u"English", u"Русский"}));
}

// The loading story is the winter level's: the snowman's carrot nose, the bunny's mitten, the squirrel
// and the fawn, in both languages.
TEST_F(ShippedTableTest, TheLoadingStoryTellsTheWinterLevel) {
  Localization::Init();
  const std::u16string& ru = Localization::translations->at(u"ru").at(u"Текст при загрузке");
  const std::u16string& en = Localization::translations->at(u"en").at(u"Текст при загрузке");
  for (const char16_t* word : {u"Снеговик", u"морковк", u"варежк", u"Белочк", u"Оленён"})
    EXPECT_NE(ru.find(word), std::u16string::npos);
  for (const char16_t* word : {u"Snowman", u"carrot", u"mitten", u"Squirrel", u"Fawn"})
    EXPECT_NE(en.find(word), std::u16string::npos);
  for (const std::u16string* story : {&ru, &en}) EXPECT_EQ(story->find(u"шарф"), std::u16string::npos);
  EXPECT_EQ(en.find(u"scarf"), std::u16string::npos);
}

TEST_F(ShippedTableTest, FriendsSpeakBothLanguages) {
  Localization::Init();
  const auto& ru = Localization::translations->at(u"ru");
  const auto& en = Localization::translations->at(u"en");
  int friendTexts = 0;
  for (const auto& [key, text] : ru) {
    if (key == u"language_short_id" || std::ranges::find(kMenuKeys, key) != std::end(kMenuKeys)) continue;
    EXPECT_EQ(text, key);  // a friend's Russian phrase is its own key
    EXPECT_FALSE(en.at(key).empty());
    EXPECT_EQ(key.find(u'/'), std::u16string::npos);  // bubble texts are one paragraph
    ++friendTexts;
  }
  // A greeting and a thanks for each of the eight friends, the winter level's pick-ups and keys, the
  // carrot's greeting and the squirrel's long story (32), and the frozen lake's and the night forest's
  // friends and keys with the three new friends' own greetings (21).
  EXPECT_EQ(friendTexts, 53);
}

}  // namespace
}  // namespace vel
