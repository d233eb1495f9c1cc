#pragma once
// Stored settings: string values by key in the user's preferences folder, in one JSON file written
// atomically (a temporary file, then a rename). A damaged file is reported once; the keys read before
// the damage are kept, and before the first write the damaged file is kept as "settings.json.bad".
// A write that fails removes its temporary file and warns once until a write succeeds again. A file
// that is there and cannot be read (no permission, a folder, larger than settings take) is never
// written over: one warning, and changes are kept for the run. Overlong values are refused.
#include <optional>
#include <string>

namespace vel::Settings {

// The folder that holds "settings.json"; by default $VELMIRA_PREFS_DIR or the platform's folder.
void SetDirectory(const std::string& dir);
std::string FilePath();

bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
// Writes the file now; false (with a warning) when it cannot.
bool Save();
// Forgets what was read, so the next access reads the file again.
void Reload();

}  // namespace vel::Settings
