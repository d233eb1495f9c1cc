#pragma once
// Resources: one virtual file system (PhysFS) over the assets folder or a zip of it. Paths are relative
// ("Prefabs/Common/TextUI.json"); PhysFS refuses paths that climb out of the mounted roots.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vel::Resources {

// Adds a folder or zip as a root; later mounts are searched first. False (with a warning) on failure.
bool Mount(const std::string& dirOrZip);
// Unmounts the roots and the archives below.
void UnmountAll();
// Mounts the zip archive that is the resource file `path` (it may itself lie inside a mounted zip) so
// that its entries appear under `mountPoint`. False with the reason in `error` when the file cannot be
// opened or is not a readable archive. Nothing is logged: the caller names the file to the user.
bool MountArchive(const std::string& path, const std::string& mountPoint, std::string& error);
bool IsArchiveMounted(const std::string& path);
// Where the game's assets may be, in the order they are tried: `explicitDir` (--assets), $VELMIRA_ASSETS,
// "assets" next to the program or one folder up (a build folder in a checkout), the installed data
// folder (share/velmira beside the program's bin/, then the configured prefix's), and ./assets.
std::vector<std::string> AssetCandidates(const std::string& explicitDir = "");
// Mounts the first candidate that holds the game's assets (a folder with Scenes/ in it, or a zip).
// False when none does; `tried` then lists where it looked. An explicit folder is the only one tried.
bool MountDefault(const std::string& explicitDir = "", std::vector<std::string>* tried = nullptr);

bool Exists(const std::string& path);
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
bool ReadText(const std::string& path, std::string& out);
// Why this thread's last ReadBytes or ReadText failed, for a warning after the path: "not found", "is
// a symbolic link, which the game does not follow inside its assets", or "cannot be read (...)".
std::string LastReadFailure();
// Files and folders directly inside `dir`, sorted.
std::vector<std::string> List(const std::string& dir);
// `path` itself if it exists, else the first `path + ext` that does; "" when none.
std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
// A path inside the assets: relative, with no "..", "." or empty part and no backslash or drive.
bool IsResourcePath(const std::string& path);
// Reads from the resources, or from the disk when `path` names an existing file there (tools, tests).
bool ReadTextAnywhere(const std::string& path, std::string& out);

}  // namespace vel::Resources
