// Every line a friend of a shipped level says, and the loading story, has a voice in both languages:
// the file is there, mono, 0.5 to 10 s long (the story may run longer), not silent and not clipped, and
// its word times match the words the bubble shows. The lines come from the shipped bundles and the
// friends' templates, the texts from the shipped table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../assets/asset_files.h"
#include "l10n/localization.h"
#include "platform/audio/voice_stream.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/resources.h"
#include "platform/core/utf.h"
#include "voice/voice_index.h"
#include "voice/voice_player.h"

namespace vel {
namespace {

constexpr const char* kStoryKey = "Текст при загрузке";

nlohmann::json ReadResourceJson(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(path, bytes)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

const nlohmann::json* Settings(const nlohmann::json& object) {
  if (!object.contains("components") || !object["components"].is_array()) return nullptr;
  for (const auto& c : object["components"])
    if (c.value("type", "") == "CharacterSettings") return &c;
  return nullptr;
}

// The greeting and thanks keys of every friend placed in a shipped bundle.
std::set<std::string> ShippedFriendLines() {
  std::set<std::string> keys;
  for (const std::string& path : assets::FilesUnder("StreamingAssets", "")) {
    AssetBundle* bundle = AssetBundle::LoadFromFile(path);
    if (!bundle) continue;
    for (const std::string& name : bundle->GetAllAssetNames()) {
      const nlohmann::json tree = ReadResourceJson(bundle->AssetPath(name) + ".json");
      assets::ForEachObject(tree, [&](const nlohmann::json& o) {
        const nlohmann::json* own = Settings(o);
        nlohmann::json base;
        if (o.contains("template") && o["template"].is_string())
          base = ReadResourceJson(o["template"].get<std::string>() + ".json");
        const nlohmann::json* fallback = base.is_object() ? Settings(base) : nullptr;
        for (const char* field : {"Text", "thanksText"}) {
          std::string key;
          if (own && own->contains(field))
            key = own->value(field, "");
          else if (fallback && fallback->contains(field))
            key = fallback->value(field, "");
          if (!key.empty()) keys.insert(key);
        }
      });
    }
  }
  return keys;
}

TEST(VoiceFilesTest, EveryShippedLineHasAVoiceInBothLanguages) {
  std::set<std::string> keys = ShippedFriendLines();
  ASSERT_GE(keys.size(), 10u);  // the winter level's friends and pick-ups are found
  keys.insert(kStoryKey);
  Localization::Init();
  VoiceIndex::Reset();
  for (const std::string& key : keys) {
    for (const char* lang : {"en", "ru"}) {
      SCOPED_TRACE(key + " / " + lang);
      const VoiceLine* line = VoiceIndex::Find(key, lang);
      ASSERT_NE(line, nullptr) << "no voice: run content/build.sh voices";
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(Resources::ReadBytes(line->file, bytes)) << line->file;
      EXPECT_EQ(static_cast<int64_t>(bytes.size()), line->bytes);
      const VoiceStream::Facts f = VoiceStream::Inspect(bytes);
      ASSERT_TRUE(f.ok) << f.error;
      EXPECT_EQ(f.channels, 1);
      EXPECT_GE(f.seconds, 0.5);
      EXPECT_LE(f.seconds, key == kStoryKey ? 60.0 : 10.0);
      EXPECT_NEAR(f.seconds, line->seconds, 0.1);
      EXPECT_GT(f.rms, 0.02f);   // not silent
      EXPECT_LT(f.peak, 0.98f);  // headroom: nothing reaches full scale
      EXPECT_EQ(f.clipped, 0.0);
      std::u16string shown = Localization::Translate(Utf8ToUtf16(key), Utf8ToUtf16(lang));
      std::replace(shown.begin(), shown.end(), u'/', u'\n');  // as the game shows it
      const WordTimes times = VoiceIndex::ReadWordTimes(*line);
      EXPECT_EQ(times.size(), ShownWordSpans(shown).size());
      float last = 0;
      for (const auto& [start, end] : times) {
        EXPECT_GE(start, last - 1e-3f);
        EXPECT_GT(end, start);
        EXPECT_LE(end, f.seconds + 0.05);
        last = start;
      }
    }
  }
}

TEST(VoiceFilesTest, AllVoicesTogetherStayUnderFourMegabytes) {
  int64_t total = 0;
  for (const VoiceLine& line : VoiceIndex::All()) total += line.bytes;
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 4 * 1024 * 1024);
}

}  // namespace
}  // namespace vel
