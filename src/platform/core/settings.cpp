/*
 * Holds string settings in memory and writes the whole set to one JSON file after a change. The
 * public calls share a single State, and those that read or change values first pass through
 * EnsureLoaded, which reads the file only while the loaded flag is down; SetDirectory and Reload
 * just lower that flag. Loading leaves behind the damaged and unreadable flags, and Save obeys
 * them: unreadable stops it, damaged makes it put the old bytes aside before it replaces the file.
 */
#include "platform/core/settings.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
  bool unreadable = false;            // a file that is there and cannot be read is never written over
  bool writeFailureReported = false;  // one warning for a run of failed writes
};

// Built on the first call, so settings also work from other static initialisers.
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
  // Depth 1 is directly inside the outermost value. For a repeated key the last value wins:
  // {"a":1,"a":"x"} ends with a = "x" and no note about it.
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
  // Returning false ends the parse, and what was collected so far stays in `values`.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  bool Value() {
    if (depth_ == 1) NotAString();
    return true;
  }
  // In {"a":{"b":"c"}} the outer brace sets topIsObject at depth 0, the inner one marks "a" as not
  // a string at depth 1, and "c" arrives at depth 2, where string() ignores it.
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

constexpr std::uintmax_t kLargestFile = 64 * 1024;  // a few short values: anything larger is not ours
constexpr size_t kLongestValue = 256;
constexpr size_t kQuoted = 40;  // how much of a refused value a warning shows

// The first characters of a long value, for a warning.
std::string Prefix(const std::string& value) {
  if (value.size() <= kQuoted) return value;
  // value[cut] is the first byte left out. If a three-byte character fills bytes 39 to 41, byte 40
  // is a continuation byte, so the cut moves to 39 and the character is dropped whole.
  size_t cut = kQuoted;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return value.substr(0, cut) + "...";
}

// The file that is there but cannot be read stays as it is; what is changed lives for this run only.
void Unreadable(const std::string& path, const std::string& why) {
  // Holds until the next load: Save refuses meanwhile, while SetString and DeleteKey still work on
  // the values in memory.
  S().unreadable = true;
  Log::Warning("Settings: " + path + " cannot be read (" + why +
               "); it is left as it is and changes are kept for this run only");
}

void EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  // Raised before reading, so a file that fails is not read, and warned about, again on every
  // access.
  s.loaded = true;
  s.values.clear();
  s.damaged = false;
  s.unreadable = false;
  s.damagedText.clear();
  std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;  // no settings yet (a folder: writes say why)
  // If the size cannot be had, the read loop below still enforces the limit.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kLargestFile)
    return Unreadable(path, std::to_string(size) + " bytes, more than settings take (" +
                                std::to_string(kLargestFile) + ")");
  // Cleared so an older error is not reported as the reason; fopen need not set errno, hence the
  // fallback text.
  errno = 0;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return Unreadable(path, errno ? std::strerror(errno) : "cannot open it");
  std::string text;
  char buffer[4096];
  // Reads at most one block past the limit. A file of exactly 65536 bytes fills 16 blocks, then a
  // 17th read gets nothing and it is accepted; one that has grown since its size was taken is
  // caught after the loop.
  while (text.size() <= kLargestFile) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, in);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  // Taken before fclose, which ends the stream and may change errno.
  const int error = std::ferror(in) ? errno : 0;
  std::fclose(in);
  if (error) return Unreadable(path, std::strerror(error));
  if (text.size() > kLargestFile)
    return Unreadable(path, "more than " + std::to_string(kLargestFile) + " bytes, more than settings take");
  KeyCollector keys;
  bool parsed = false;
  try {
    // Valid JSON such as [1,2] parses but is no object, so it counts as damaged too, with no keys
    // kept.
    parsed = nlohmann::json::sax_parse(text, &keys) && keys.topIsObject;
  } catch (const std::exception& e) {
    keys.error = e.what();
  }
  if (!parsed) {
    s.damaged = true;
    s.damagedText = std::move(text);
    s.values = keys.topIsObject ? std::move(keys.values) : std::map<std::string, std::string>{};
    Log::Warning("Settings: " + path + " is damaged (" +
                 (keys.error.empty() ? std::string("not a JSON object") : keys.error) + "); " +
                 std::to_string(s.values.size()) + " readable keys kept, the file is kept as " + path +
                 ".bad");
    return;
  }
  s.values = std::move(keys.values);
  for (const auto& key : keys.notStrings)
    Log::Warning("Settings: " + path + ": value of \"" + Prefix(key) + "\" is not a string; ignored");
  // Lengths are in bytes, for key and value separately: 256 passes, 257 does not. erase returns
  // the next entry, so only kept entries advance the iterator.
  for (auto it = s.values.begin(); it != s.values.end();) {
    if (it->first.size() <= kLongestValue && it->second.size() <= kLongestValue) {
      ++it;
      continue;
    }
    Log::Warning("Settings: " + path + ": \"" + Prefix(it->first) + "\" is too long (" +
                 std::to_string(it->first.size() + it->second.size()) + " bytes: \"" + Prefix(it->second) +
                 "\"); ignored");
    it = s.values.erase(it);
  }
}

// Writes `text` to `path` through a temporary file and a rename; the temporary never stays behind.
bool WriteReplacing(const std::string& path, const std::string& text, std::string& error) {
  // `error` must come in empty, as it also decides success. The temporary sits in the same folder,
  // so the rename stays on one file system.
  std::string temp = path + ".tmp";
  std::error_code ec;
  {
    // The inner scope closes the file before the rename, which Windows may refuse on an open file.
    // The flush brings out buffered write errors before the stream is tested.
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

// A stored empty string is returned as it is; the fallback is only for a missing key.
std::string GetString(const std::string& key, const std::string& fallback) {
  EnsureLoaded();
  auto it = S().values.find(key);
  return it == S().values.end() ? fallback : it->second;
}

// The value stays in memory even if the write fails, and the next Save writes it with the rest.
void SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  S().values[key] = value;
  Save();
}

// Deleting a key that is not there leaves the disk alone.
void DeleteKey(const std::string& key) {
  EnsureLoaded();
  if (S().values.erase(key)) Save();
}

bool Save() {
  EnsureLoaded();
  State& s = S();
  if (s.unreadable) return false;  // said once when it was read
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string path = FilePath();
  std::error_code ec;
  // A failure here is not checked; it shows when the temporary file cannot be opened.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  // The damaged file goes beside the new one first, so nothing of it is lost.
  if (s.damaged && WriteReplacing(path + ".bad", s.damagedText, error)) {
    s.damaged = false;
    s.damagedText.clear();
  }
  // With the replace handler, bytes that are not UTF-8 become U+FFFD; the default handler would
  // throw.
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

// Changes that never reached the file are lost at the next access.
void Reload() { S().loaded = false; }

}  // namespace vel::Settings
