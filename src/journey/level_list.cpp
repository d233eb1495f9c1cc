/*
 * Reads the level list and keeps the entries that can be played. Load fetches the text and passes
 * it to Parse with a check on the real resources; Parse takes that check as a parameter, so it can
 * run without them. Whatever goes wrong, the result holds at least one level, and callers rely on
 * that.
 */
#include "journey/level_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/core/application.h"
#include "platform/core/resources.h"

namespace vel::LevelList {
namespace {

using Json = nlohmann::json;

constexpr const char* kDefaultName = "winter";

std::vector<LevelEntry> Fallback() { return {{kDefaultName, DefaultBundles()}}; }

bool BundleThere(const std::string& bundle) { return Resources::Exists(BundlePath(bundle)); }

}  // namespace

std::vector<std::string> DefaultBundles() {
  return {"tilemaps/tile_map", "others/audiocontroller", "others/friends"};
}

std::string BundlePath(const std::string& bundle) {
  return Application::StreamingAssetsPath() + "/AndroidAssetBundles/" + bundle;
}

std::vector<LevelEntry> Parse(const std::string& text, const std::string& where,
                              bool (*bundleExists)(const std::string&)) {
  // With exceptions off, broken text gives a discarded value instead of throwing.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    Log::Warning("Levels: " + where + " is no list of levels ({\"levels\": [...]}); the winter level alone");
    return Fallback();
  }
  std::vector<LevelEntry> out;
  for (const Json& l : j["levels"]) {
    const std::string name = l.is_object() && l.contains("name") && l["name"].is_string()
                                 ? l["name"].get<std::string>()
                                 : std::string();
    // contains must come before the lookup, because reading a missing key of a const object is
    // undefined in this library.
    if (name.empty() || !l.contains("bundles") || !l["bundles"].is_array() || l["bundles"].empty()) {
      Log::Warning("Levels: " + where + ": an entry without a name or bundles is left out");
      continue;
    }
    // Only accepted entries are compared, so a name whose first entry was left out can still be
    // used by a later one.
    if (std::any_of(out.begin(), out.end(), [&](const LevelEntry& e) { return e.name == name; })) {
      Log::Warning("Levels: " + where + ": \"" + name + "\" is listed twice; the second is left out");
      continue;
    }
    LevelEntry e{name, {}};
    std::string missing;
    for (const Json& b : l["bundles"]) {
      const std::string bundle = b.is_string() ? b.get<std::string>() : std::string();
      // The first bundle that fails drops the whole level, since a level cannot be built from a
      // part of its bundles.
      if (bundle.empty() || !bundleExists(bundle)) {
        missing = bundle.empty() ? "a bundle that is no path" : "\"" + BundlePath(bundle) + "\"";
        break;
      }
      e.bundles.push_back(bundle);
    }
    if (!missing.empty()) {
      Log::Warning("Levels: " + where + ": \"" + name + "\" needs " + missing +
                   ", which is not there; the journey goes on without it");
      continue;
    }
    out.push_back(std::move(e));
  }
  // An empty "levels" array ends here too, as does a list whose entries were all left out.
  if (out.empty()) {
    Log::Warning("Levels: " + where + " names no level that can be played; the winter level alone");
    return Fallback();
  }
  return out;
}

std::vector<LevelEntry> Load(const std::string& path) {
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Warning("Levels: " + path + " cannot be read; the winter level alone");
    return Fallback();
  }
  return Parse(text, path, BundleThere);
}

}  // namespace vel::LevelList
