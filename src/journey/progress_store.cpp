/*
 * Keeps the child's progress in memory and moves it to and from a JSON file. Progress refuses
 * empty names and duplicates, and FromText fills it through the same Reach and Help, so a loaded
 * file obeys those rules too. Load sorts what it finds into four states and remembers in newer_
 * that a later version's file is there; Save then refuses to write until another Load or Forget
 * clears the flag. Save writes the text to a temporary file and renames it into place only after
 * the write, flush and close have all succeeded.
 */
#include "journey/progress_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Accepts 1 to 64 bytes with no control characters. The limit counts UTF-8 bytes, so a Cyrillic
// name gets about 32 letters.
bool PlainName(const Json& j) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.empty() || s.size() > ProgressStore::kMaxNameLength) return false;
  // Without the cast, a platform with signed char would see the bytes of non-ASCII letters as
  // negative and refuse such names.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

bool Progress::Reached(const std::string& level) const {
  return std::find(reached.begin(), reached.end(), level) != reached.end();
}

bool Progress::Reach(const std::string& level) {
  if (level.empty() || Reached(level)) return false;
  reached.push_back(level);
  return true;
}

bool Progress::Help(const std::string& level, const std::string& friendName) {
  if (level.empty() || friendName.empty()) return false;
  // Creates the level's list if needed. The empty names are turned away first, so a new list gets
  // its first friend right below.
  auto& names = helped[level];
  if (std::find(names.begin(), names.end(), friendName) != names.end()) return false;
  names.push_back(friendName);
  return true;
}

int Progress::Stars(const std::string& level) const {
  // Uses find, not [], so asking about an unknown level adds no entry.
  auto it = helped.find(level);
  return it == helped.end() ? 0 : static_cast<int>(it->second.size());
}

ProgressStore::ProgressStore(std::string folder) {
  // A settings path without a folder part leaves this empty; the next line then uses the current
  // directory.
  if (folder.empty()) folder = fs::path(Settings::FilePath()).parent_path().string();
  path_ = (fs::path(folder.empty() ? "." : folder) / "progress.json").string();
  std::random_device seed;
  tmpSuffix_ = std::to_string(seed() % 1000000000u);
}

std::string ProgressStore::ToText(const Progress& p) {
  Json j = {{"version", kVersion}, {"reached", p.reached}};
  if (!p.current.empty()) j["current"] = p.current;  // none yet: no name that would read as damaged
  Json helped = Json::object();
  for (const auto& [level, names] : p.helped)
    if (!names.empty()) helped[level] = names;
  j["helped"] = helped;
  return j.dump(1) + "\n";
}

bool ProgressStore::FromText(const std::string& text, Progress& out, std::string& why, bool& newer,
                             std::string& dropped) {
  // Starts from nothing, so each refusal below leaves `out` empty. `dropped` is not cleared here:
  // the caller passes it in empty.
  out = Progress{};
  newer = false;
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = text.empty() ? "it is empty" : "it is not JSON";
    return false;
  }
  if (!j.is_object()) {
    why = "it is not a JSON object";
    return false;
  }
  const Json* version = j.contains("version") ? &j["version"] : nullptr;
  // The version must be a whole number: 1.0 or "1" is refused, and so is 0.
  if (!version || !version->is_number_integer() || version->get<int64_t>() < 1) {
    why = "it has no version this game knows";
    return false;
  }
  // Checked before the other fields, so a later format is not read by this version's rules.
  if (version->get<int64_t>() > kVersion) {
    newer = true;
    why = "it was written by a newer game (version " + std::to_string(version->get<int64_t>()) + ")";
    return false;
  }
  // Keeps the first complaint alone, which gives Load a single warning however many parts are left
  // out.
  auto drop = [&dropped](const std::string& what) {
    if (dropped.empty()) dropped = what;
  };
  if (j.contains("current")) {
    if (PlainName(j["current"]))
      out.current = j["current"].get<std::string>();
    else
      drop("\"current\" is not a level name");
  }
  if (j.contains("reached")) {
    if (!j["reached"].is_array()) {
      drop("\"reached\" is not a list");
    } else {
      for (const Json& n : j["reached"]) {
        // Counts the names kept, not the entries read, so duplicates use up no room.
        if (out.reached.size() >= kMaxNames) {
          drop("\"reached\" names too many levels");
          break;
        }
        if (PlainName(n))
          out.Reach(n.get<std::string>());
        else
          drop("\"reached\" holds something that is not a level name");
      }
    }
  }
  if (j.contains("helped")) {
    if (!j["helped"].is_object()) {
      drop("\"helped\" is not an object");
    } else {
      for (const auto& [level, names] : j["helped"].items()) {
        // The key is wrapped in a Json so that PlainName can judge it like the other names.
        if (!PlainName(Json(level)) || !names.is_array()) {
          drop("\"helped\" has an entry that is not a level's list of friends");
          continue;
        }
        for (const Json& n : names) {
          // The break ends this level's list only; the loop goes on to the next level.
          if (out.Stars(level) >= static_cast<int>(kMaxNames)) {
            drop("\"helped\" names too many friends for \"" + level + "\"");
            break;
          }
          if (PlainName(n))
            out.Help(level, n.get<std::string>());
          else
            drop("\"helped\" holds something that is not a friend's name");
        }
      }
    }
  }
  return true;
}

ProgressStore::State ProgressStore::Load(Progress& out) {
  out = Progress{};
  newer_ = false;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return State::Fresh;
  std::string text, why;
  {
    // The enclosing block closes the stream before the rename to ".bad" below; Windows does not
    // rename a file held open this way.
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
      Log::Warning("Progress: " + path_ + " cannot be read; play starts fresh");
      return State::Fresh;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  bool newer = false;
  std::string dropped;
  if (text.size() > kMaxBytes) {
    why = "it is too large";
  } else if (FromText(text, out, why, newer, dropped)) {
    if (!dropped.empty()) Log::Warning("Progress: " + path_ + ": " + dropped + "; that part is left out");
    return State::Loaded;
  }
  if (newer) {
    newer_ = true;
    Log::Warning("Progress: " + path_ + ": " + why + "; it is left as it is and nothing is kept this time");
    return State::Newer;
  }
  const std::string bad = path_ + ".bad";
  // The rename replaces an earlier ".bad", so the latest damaged file is the one kept.
  fs::rename(path_, bad, ec);
  Log::Warning("Progress: " + path_ + ": " + why + "; kept as " + bad + ", play starts fresh");
  out = Progress{};
  return State::Damaged;
}

bool ProgressStore::Save(const Progress& p) {
  if (newer_) return false;
  const std::string text = ToText(p);
  // A name of this store's own: two games sharing the folder never write into one temporary file.
  const std::string tmp = TempPath();
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  bool ok = false;
  if (std::FILE* f = std::fopen(tmp.c_str(), "wb")) {
    // A full disk may show up only at the flush or the close, so all three results count. The
    // calls stand left of `&& ok` so that they run even after a failed write; otherwise the file
    // would stay open.
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    // The temporary file lies in the same folder, so the rename stays on one file system and
    // replaces the old file in one step.
    fs::rename(tmp, path_, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    // One warning per run of failures: the flag is cleared by the next save that succeeds.
    if (!saveWarned_)
      Log::Warning("Progress: " + path_ +
                   " cannot be written (the disk may be full); the progress before "
                   "stays, play goes on");
    saveWarned_ = true;
    return false;
  }
  saveWarned_ = false;
  return true;
}

bool ProgressStore::HasFile() const {
  std::error_code ec;
  return fs::exists(path_, ec);
}

void ProgressStore::Forget() {
  std::error_code ec;
  fs::remove(path_, ec);
  // With the newer version's file forgotten, Save may write again.
  newer_ = false;
}

}  // namespace vel
