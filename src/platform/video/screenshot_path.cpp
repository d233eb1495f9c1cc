/*
 * Chooses the file path for a new screenshot. The user's pictures folder comes first, read from
 * the XDG user directories file, then the folder of the settings file; a time stamp makes the
 * name. Only a path is returned, and no image is written.
 */
#include "platform/video/screenshot_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/settings.h"

namespace vel::ScreenshotPath {
namespace fs = std::filesystem;

// Returns an empty string when no usable folder is found. The environment lookup is passed in, so
// callers can supply their own.
std::string PicturesFolder(const char* (*getenv)(const char*)) {
  const char* home = getenv("HOME");
  const char* config = getenv("XDG_CONFIG_HOME");
  fs::path dirs;
  if (config && *config)
    dirs = fs::path(config) / "user-dirs.dirs";
  else if (home && *home)
    dirs = fs::path(home) / ".config" / "user-dirs.dirs";
  else
    return "";
  // A file that cannot be opened yields no lines, which leaves `named` false and leads to the
  // default below.
  std::ifstream in(dirs);
  std::string line, folder;
  bool named = false;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, so commented entries are skipped; of several entries the last
    // wins.
    if (line.rfind(key, 0) != 0) continue;
    named = true;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (!home) return "";
      // Drops the five characters of $HOME: with HOME=/home/u, "$HOME/Shots" becomes
      // /home/u/Shots.
      value = home + value.substr(5);
    }
    folder = value;
  }
  std::error_code ec;
  // Named nowhere: xdg-user-dirs' own default, where it is there.
  if (!named && home && *home) folder = (fs::path(home) / "Pictures").string();
  if (folder.empty() || !fs::is_directory(folder, ec)) return "";
  if (home && fs::equivalent(folder, home, ec)) return "";  // set to $HOME: the user wants none
  return folder;
}

std::string Unique(const std::string& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "velmira-%Y-%m-%d-%H-%M-%S", &local);
  std::error_code ec;
  fs::path path = fs::path(folder) / (std::string(stamp) + ".png");
  // A second picture within the same second gets "-2", the next "-3".
  for (int n = 2; fs::exists(path, ec); ++n)
    path = fs::path(folder) / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  return path.string();
}

std::string ForNow() {
  std::string folder = PicturesFolder([](const char* var) -> const char* { return std::getenv(var); });
  if (folder.empty()) {
    folder = fs::path(Settings::FilePath()).parent_path().string();
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  return Unique(folder, std::time(nullptr));
}

}  // namespace vel::ScreenshotPath
