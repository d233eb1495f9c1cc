#include "platform/core/settings.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/log.h"

namespace vel::Settings {
namespace {

struct State {
  std::string dir;
  bool loaded = false;
  std::map<std::string, std::string> values;
};

State& S() {
  static State s;
  return s;
}

std::string DefaultDirectory() {
  if (const char* env = std::getenv("VELMIRA_PREFS_DIR")) return env;
  char* pref = SDL_GetPrefPath("Brellin", "Velmira");
  if (!pref) return ".";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

void EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  std::string path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no settings yet
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Settings: " + path + " is damaged; starting with no stored settings");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string())
      s.values[it.key()] = it.value().get<std::string>();
    else
      Log::Warning("Settings: " + path + ": value of \"" + it.key() + "\" is not a string; ignored");
  }
}

}  // namespace

void SetDirectory(const std::string& dir) {
  S().dir = dir;
  S().loaded = false;
}

std::string FilePath() {
  State& s = S();
  if (s.dir.empty()) s.dir = DefaultDirectory();
  return (std::filesystem::path(s.dir) / "settings.json").string();
}

bool HasKey(const std::string& key) {
  EnsureLoaded();
  return S().values.count(key) > 0;
}

std::string GetString(const std::string& key, const std::string& fallback) {
  EnsureLoaded();
  auto it = S().values.find(key);
  return it == S().values.end() ? fallback : it->second;
}

void SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  S().values[key] = value;
  Save();
}

void DeleteKey(const std::string& key) {
  EnsureLoaded();
  if (S().values.erase(key)) Save();
}

bool Save() {
  EnsureLoaded();
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : S().values) j[k] = v;
  std::string path = FilePath();
  std::string temp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    out.flush();
    if (!out) {
      Log::Warning("Settings: cannot write " + temp);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("Settings: cannot replace " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void Reload() { S().loaded = false; }

}  // namespace vel::Settings
