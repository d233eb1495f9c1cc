/*
 * Keeps string settings in a map in memory and mirrors that map to one JSON file. Every access by
 * key first goes through EnsureLoaded, which reads the file once and not again until Reload or
 * SetDirectory clears the loaded flag. A change to the map rewrites the whole file through Save;
 * if that write fails, the new value still stands in memory. All functions share one State and
 * take no lock, so calls from several threads need ordering by the caller.
 */
#include "platform/core/settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/base/log.h"

namespace vel::Settings {
namespace {

struct State {
  std::string dir;
  bool loaded = false;
  std::map<std::string, std::string> values;
  std::string damagedText;  // a damaged file's bytes, kept beside the next one written
  bool damaged = false;
  bool writeFailureReported = false;  // one warning for a run of failed writes
};

State& S() {
  static State s;
  return s;
}

// The environment variable wins over the platform's folder. SDL hands over an allocated string, so
// it is copied before SDL_free; if SDL has no folder, the working directory is used.
std::string DefaultDirectory() {
  if (const char* env = std::getenv("VELMIRA_PREFS_DIR")) return env;
  char* pref = SDL_GetPrefPath("Brellin", "Velmira");
  if (!pref) return ".";
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

// Collects the top-level string values of a settings file up to the first damage.
class KeyCollector : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, std::string> values;
  std::vector<std::string> notStrings;
  std::string error;
  bool topIsObject = false;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  // Depth 1 means directly inside the top-level object, so strings nested deeper are passed over.
  // For a duplicate key the last value counts: a later string also withdraws the earlier "not a
  // string" note.
  bool string(string_t& v) override {
    if (depth_ == 1) {
      values[key_] = v;
      notStrings.erase(std::remove(notStrings.begin(), notStrings.end(), key_), notStrings.end());
    }
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return --depth_, true; }
  bool end_array() override { return --depth_, true; }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = k;
    return true;
  }
  // Returning false ends the parse, while the values gathered so far stay in the collector. From
  // {"a":"1","b":2,"c": it keeps "a" and has noted "b".
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  bool Value() {
    if (depth_ == 1) NotAString();
    return true;
  }
  // The depth is tested before it grows, so an object or array that is itself the value of a
  // top-level key counts as a non-string for that key.
  bool Open(bool object) {
    if (depth_ == 0) topIsObject = object;
    if (depth_ == 1) NotAString();
    ++depth_;
    return true;
  }
  void NotAString() {
    values.erase(key_);
    notStrings.push_back(key_);
  }
  int depth_ = 0;
  std::string key_;
};

void EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  // Set before the read, so a missing or unreadable file is not tried again on each access.
  s.loaded = true;
  s.values.clear();
  s.damaged = false;
  s.damagedText.clear();
  std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;  // no settings yet
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  KeyCollector keys;
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text, &keys) && keys.topIsObject;
  } catch (const std::exception& e) {
    keys.error = e.what();
  }
  if (!parsed) {
    s.damaged = true;
    s.damagedText = std::move(text);
    // Keys count only when the top level was an object; for an array or a bare value the map
    // starts empty.
    s.values = keys.topIsObject ? std::move(keys.values) : std::map<std::string, std::string>{};
    Log::Warning("Settings: " + path + " is damaged (" +
                 (keys.error.empty() ? std::string("not a JSON object") : keys.error) + "); " +
                 std::to_string(s.values.size()) + " readable keys kept, the file is kept as " + path +
                 ".bad");
    return;
  }
  s.values = std::move(keys.values);
  for (const auto& key : keys.notStrings)
    Log::Warning("Settings: " + path + ": value of \"" + key + "\" is not a string; ignored");
}

// Writes `text` to `path` through a temporary file and a rename; the temporary never stays behind.
bool WriteReplacing(const std::string& path, const std::string& text, std::string& error) {
  std::string temp = path + ".tmp";
  std::error_code ec;
  {
    // The inner block closes the stream before the rename, since Windows does not rename a file
    // that is still open for writing.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) error = "cannot write " + temp;
  }
  if (error.empty()) {
    std::filesystem::rename(temp, path, ec);
    if (ec) error = "cannot replace " + path + ": " + ec.message();
  }
  if (!error.empty()) std::filesystem::remove(temp, ec);
  return error.empty();
}

}  // namespace

// Nothing is read here: the next access drops the old values and loads from the new folder. An
// empty name brings back the default folder, chosen in FilePath.
void SetDirectory(const std::string& dir) {
  S().dir = dir;
  S().loaded = false;
}

// The default folder is looked up once and then kept in the state. EnsureLoaded calls this, so it
// must not call EnsureLoaded itself.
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
  // Deleting an absent key leaves the file untouched.
  if (S().values.erase(key)) Save();
}

bool Save() {
  EnsureLoaded();
  State& s = S();
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string path = FilePath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  // The damaged file goes beside the new one first, so nothing of it is lost.
  if (s.damaged && WriteReplacing(path + ".bad", s.damagedText, error)) {
    // Cleared only after the copy was written. If the copy fails, its error also holds back the
    // main write below, so the damaged file stays in place and the next Save tries both again.
    s.damaged = false;
    s.damagedText.clear();
  }
  if (error.empty())
    WriteReplacing(path, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error);
  if (!error.empty()) {
    if (!s.writeFailureReported) Log::Warning("Settings: " + error);
    s.writeFailureReported = true;
    return false;
  }
  s.writeFailureReported = false;
  return true;
}

// Values that a failed write left only in memory are lost at the next access, because loading
// clears the map first.
void Reload() { S().loaded = false; }

}  // namespace vel::Settings
