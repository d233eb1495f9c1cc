/*
 * Gives localization tests a static Localization whose table text, system locale and settings all
 * come from the fixture's own fields, so a test changes an input by assigning to a field. SetUp
 * resets the state and installs the callbacks; TearDown resets again and replaces them, because
 * they capture this fixture and must not outlive it.
 */
#pragma once
// A localization table over services built in the test: one resource text, a locale, settings.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "l10n/localization.h"
#include "platform/base/log.h"

namespace vel {

class LocalizationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Reset();
    Localization::SetServices({
        .loadText = [this](std::string_view path) -> std::optional<std::string> {
          // An unset resource answers like a missing text, and so does a request for another path.
          if (path != "Preloaded/LZ-Texts" || !resource) return std::nullopt;
          return resource;
        },
        .systemLocale = [this] { return locale; },
        .getSetting = [this](std::string_view key) -> std::optional<std::string> {
          const auto it = settings.find(std::string(key));
          if (it == settings.end()) return std::nullopt;
          return it->second;
        },
        .setSetting = [this](std::string_view key,
                             std::string_view value) { settings[std::string(key)] = value; },
    });
  }
  void TearDown() override {
    Localization::Reset();
    Localization::SetServices(PlatformLocalizationServices());
  }

  // Rows joined by CR LF; cells are already TAB-separated.
  static std::string Table(std::initializer_list<std::string_view> rows) {
    std::string out;
    for (std::string_view row : rows) {
      // A trailing empty row leaves a final CR LF, while a leading one adds nothing because out is
      // still empty.
      if (!out.empty()) out += "\r\n";
      out += row;
    }
    return out;
  }

  std::optional<std::string> resource;
  std::string locale = "ru-RU";
  std::map<std::string, std::string> settings;
};

}  // namespace vel
