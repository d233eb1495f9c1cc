#pragma once
// Where F12 puts a screenshot: the user's pictures folder (XDG), else the preferences folder; named by
// the date and time, never over an earlier picture.
#include <ctime>
#include <string>

namespace vel::ScreenshotPath {

// The pictures folder as XDG names it: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), "$HOME" expanded; where the file names none, ~/Pictures; "" when that folder does not
// exist or the file names $HOME itself (the user wants none). `getenv` is passed in
// so tests can give their own.
std::string PicturesFolder(const char* (*getenv)(const char*));
// "<folder>/velmira-2026-12-24-08-15-30.png" for that local time, or with "-2", "-3", ... before the
// extension when that file is already there.
std::string Unique(const std::string& folder, std::time_t when);
// The pictures folder, else the preferences folder (created when missing), with a unique name for now.
std::string ForNow();

}  // namespace vel::ScreenshotPath
