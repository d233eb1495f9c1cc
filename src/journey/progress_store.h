#pragma once
// The child's progress, kept for the next start in "progress.json" beside the settings: the levels
// reached (in the order reached), the friends helped in each (one star each), and the level she is in.
//   {"version": 1, "current": "winter", "reached": ["winter"], "helped": {"winter": ["Snowman"]}}
// Written whole to a temporary file that is then renamed over the old one, so a file left behind is
// always the old one or the new one. A damaged file is kept as "progress.json.bad" with one warning
// and play starts fresh; a file of a newer version than this game knows is left as it is and never
// written over.
#include <map>
#include <string>
#include <vector>

namespace vel {

struct Progress {
  std::string current;
  std::vector<std::string> reached;
  std::map<std::string, std::vector<std::string>> helped;

  bool Reached(const std::string& level) const;
  // Adds `level` to the reached ones; false when it was there already.
  bool Reach(const std::string& level);
  // Adds `friendName` to the level's helped friends; false when it was there already.
  bool Help(const std::string& level, const std::string& friendName);
  int Stars(const std::string& level) const;
  bool operator==(const Progress&) const = default;
};

class ProgressStore {
 public:
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 1 << 20;  // far beyond what a journey writes
  static constexpr size_t kMaxNames = 256;      // levels, or friends of one level
  static constexpr size_t kMaxNameLength = 64;

  enum class State { Fresh, Loaded, Damaged, Newer };

  // The file in `folder`; "" is the settings' folder.
  explicit ProgressStore(std::string folder = "");

  const std::string& Path() const { return path_; }
  // Where a save writes before the rename (a name of this store's own).
  std::string TempPath() const { return path_ + ".tmp" + tmpSuffix_; }
  // Reads the file: Fresh when there is none, Damaged after keeping it as ".bad" (one warning), Newer
  // when it must not be written over (one warning). The progress read is kept in `out` (empty unless
  // Loaded). Names that are not plain short texts are left out with one warning.
  State Load(Progress& out);
  // Writes `p` (a temporary file, then a rename); false after a warning when it cannot (the old file
  // stays). Nothing is written over a newer version's file.
  bool Save(const Progress& p);
  bool Writable() const { return !newer_; }
  bool HasFile() const;
  // Removes the file (the parents' corner forgets the progress).
  void Forget();

  // The text of `p` as the file holds it; and back (false for a text that is no progress file of
  // this version; `why` says what is wrong, `newer` is set for a later version).
  static std::string ToText(const Progress& p);
  static bool FromText(const std::string& text, Progress& out, std::string& why, bool& newer,
                       std::string& dropped);

 private:
  std::string path_;
  bool newer_ = false;
  std::string tmpSuffix_;
  bool saveWarned_ = false;
};

}  // namespace vel
