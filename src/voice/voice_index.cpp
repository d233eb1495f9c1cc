/*
 * Reads the voice index once, at the first lookup, and answers from memory after that. Read turns
 * the JSON into a list of lines plus a map from key and language to a position in that list; Get
 * holds the result for Find and All until Reset drops it. Pointers and references handed out point
 * into that held index, so they must not be used after Reset. ReadWordTimes stands apart and reads
 * its file anew at each call.
 */
#include "voice/voice_index.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/base/log.h"
#include "platform/core/resources.h"

namespace vel::VoiceIndex {
namespace {

struct Index {
  std::vector<VoiceLine> lines;
  // Positions rather than pointers, because lines still grows while the map is filled.
  std::map<std::pair<std::string, std::string>, size_t> byKey;
};

std::optional<Index>& Loaded() {
  static std::optional<Index> index;
  return index;
}

Index Read() {
  Index index;
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(kIndexPath, bytes)) return index;  // no voices shipped: lines show as before
  nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("voices") || !j["voices"].is_array()) {
    Log::Warning(std::string("Voices: ") + kIndexPath +
                 " is damaged (no list \"voices\"); friends speak no line");
    return index;
  }
  for (const nlohmann::json& v : j["voices"]) {
    if (!v.is_object() || !v.value("key", nlohmann::json()).is_string() ||
        !v.value("lang", nlohmann::json()).is_string() || !v.value("file", nlohmann::json()).is_string()) {
      Log::Warning(std::string("Voices: ") + kIndexPath + ": an entry without key, lang or file is left out");
      continue;
    }
    VoiceLine line;
    line.key = v["key"].get<std::string>();
    line.lang = v["lang"].get<std::string>();
    line.file = v["file"].get<std::string>();
    line.speaker =
        v.value("speaker", nlohmann::json("")).is_string() ? v.value("speaker", std::string()) : "";
    const nlohmann::json s = v.value("seconds", nlohmann::json(0));
    const nlohmann::json b = v.value("bytes", nlohmann::json(0));
    line.seconds = s.is_number() ? s.get<float>() : 0;
    line.bytes = b.is_number_integer() ? b.get<int64_t>() : 0;
    // emplace keeps the first entry of a repeated key and language; a later one is listed by All
    // but not found by Find.
    index.byKey.emplace(std::make_pair(line.key, line.lang), index.lines.size());
    index.lines.push_back(std::move(line));
  }
  return index;
}

const Index& Get() {
  // An empty index counts as loaded too, so a missing or damaged file is not read again at each
  // line.
  if (!Loaded()) Loaded() = Read();
  return *Loaded();
}

}  // namespace

const VoiceLine* Find(const std::string& key, const std::string& lang) {
  const Index& index = Get();
  auto it = index.byKey.find({key, lang});
  return it == index.byKey.end() ? nullptr : &index.lines[it->second];
}

const std::vector<VoiceLine>& All() { return Get().lines; }

WordTimes ReadWordTimes(const VoiceLine& line) {
  WordTimes times;
  std::string path = line.file;
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) path.resize(path.size() - 4);
  path += ".words";
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(path, bytes)) return times;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string row;
  while (std::getline(in, row)) {
    std::istringstream r(row);
    float a = -1, b = -1;
    if (!(r >> a >> b)) {
      Log::Warning("Voices: " + path + ": a line is not two times; the words are not lit");
      // One bad row drops the times read before it as well, since times are matched to words by
      // position.
      return {};
    }
    times.emplace_back(a, b);
  }
  return times;
}

void Reset() { Loaded().reset(); }

}  // namespace vel::VoiceIndex
