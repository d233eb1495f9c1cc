/*
 * Checks how the language is chosen from environment variables, a stored setting and an override
 * that stands above both. The environment cases run through a fake lookup backed by a map, so the
 * machine's own variables have no part in them. The other tests use real settings in a directory
 * of their own. The settings directory and the override are set through static calls and outlast a
 * test object, so the fixture sets the one and clears the other.
 */
#include "l10n/language_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/settings.h"

namespace vel {
namespace {

// Replaced as a whole for each case, so no variable leaks into the next one.
std::map<std::string, std::string> env;
const char* FakeEnv(const char* var) {
  auto it = env.find(var);
  // Null means not set, as with getenv, while a variable set to an empty string comes back as "".
  // The pointer holds until the map changes.
  return it == env.end() ? nullptr : it->second.c_str();
}

struct EnvCase {
  const char* name;
  std::map<std::string, std::string> vars;
  const char* want;
};

// As gettext reads the environment: the locale from LC_ALL, LC_MESSAGES, LANG; LANGUAGE a list, ignored
// under the C locale.
TEST(LanguageFromEnvironmentTest, FollowsGettextsRules) {
  // With no variable at all the result is empty, but a C or POSIX locale gives "en". In
  // "de:fr_FR:ru_RU:en" the first two are not in the supported list, so ru_RU, cut to "ru", wins
  // over the later "en" and over LANG.
  const EnvCase cases[] = {
      {"none", {}, ""},
      {"LANG only", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
      {"LC_ALL over both", {{"LANG", "ru_RU"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "de_DE"}}, "de"},
      {"LANGUAGE over the locale, its first entry", {{"LANGUAGE", "ru:en"}, {"LC_ALL", "en_US"}}, "ru"},
      {"LANGUAGE's first supported entry",
       {{"LANGUAGE", "de:fr_FR:ru_RU:en"}, {"LANG", "en_US.UTF-8"}},
       "ru"},
      {"LANGUAGE naming nothing supported: the locale",
       {{"LANGUAGE", "de:fr"}, {"LANG", "ru_RU.UTF-8"}},
       "ru"},
      {"empty entries of LANGUAGE are skipped", {{"LANGUAGE", "::en_GB:"}, {"LANG", "ru_RU"}}, "en"},
      {"LANGUAGE is ignored under C", {{"LANGUAGE", "ru"}, {"LC_ALL", "C"}}, "en"},
      {"... and under C.UTF-8", {{"LANGUAGE", "ru:en"}, {"LANG", "C.UTF-8"}}, "en"},
      {"... and under POSIX", {{"LANGUAGE", "ru"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "ru_RU"}}, "en"},
      {"... and with no locale at all, which is C", {{"LANGUAGE", "ru"}}, "en"},
      {"empty ones are not set", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ru_RU"}}, "ru"},
      {"C is set and names no language", {{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, "en"},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, "en"},
      {"POSIX", {{"LC_MESSAGES", "POSIX"}, {"LANG", "ru_RU"}}, "en"},
  };
  for (const EnvCase& c : cases) {
    env = c.vars;
    EXPECT_EQ(Application::LanguageFromEnvironment(FakeEnv, {"ru", "en"}), c.want) << c.name;
  }
  // The same kind of list without a set of supported languages: "de" is no longer passed over.
  env = {{"LANGUAGE", "de:ru"}, {"LANG", "en_US"}};
  EXPECT_EQ(Application::LanguageFromEnvironment(FakeEnv), "de") << "with no list, the first entry";
}

class LanguageChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel-language-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
  }
  void TearDown() override {
    // Otherwise an override set here would decide the language in later tests too.
    Application::SetLanguageOverride("");
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(LanguageChoiceTest, TheStoredChoiceStandsOverTheSystemAndLangOverIt) {
  Application::SetLanguageOverride("");
  const std::string system = Application::SystemLanguage();
  EXPECT_EQ(LanguageChoice::Stored(), "");
  EXPECT_EQ(LanguageChoice::Effective(), system);
  // The system language depends on the machine. A stored value that differs from it lets each
  // check below tell which source won.
  const std::string other = system == "ru" ? "en" : "ru";
  LanguageChoice::Store(other);
  Settings::Reload();  // as the next start reads it
  EXPECT_EQ(LanguageChoice::Stored(), other);
  EXPECT_EQ(LanguageChoice::Effective(), other);
  // The override equals the system language and differs from the stored one, so a result of system
  // proves that the override beats the setting.
  Application::SetLanguageOverride(system);
  EXPECT_EQ(LanguageChoice::Effective(), system);
  Application::SetLanguageOverride("");
  // An empty choice removes the key instead of storing an empty value.
  LanguageChoice::Store("");
  EXPECT_FALSE(Settings::HasKey(LanguageChoice::kKey));
  EXPECT_EQ(LanguageChoice::Effective(), system);
}

TEST_F(LanguageChoiceTest, ABadStoredValueIsNamedOnceAndMeansTheSystems) {
  // Goes straight to the settings, as a file edited by hand would.
  Settings::SetString(LanguageChoice::kKey, "klingon");
  LogCapture log;
  EXPECT_EQ(LanguageChoice::Stored(), "");
  // This asks for the language a second time, yet the count below stays at one warning.
  EXPECT_EQ(LanguageChoice::Effective(), Application::SystemLanguage());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("\"language\" is not ru or en (\"klingon\")"), std::string::npos);
  EXPECT_NE(log.Warnings()[0].find(Settings::FilePath()), std::string::npos);
}

}  // namespace
}  // namespace vel
