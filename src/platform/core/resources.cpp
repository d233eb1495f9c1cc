/*
 * Finds, mounts and reads the game's files through PhysFS, which merges the mounted roots into one
 * tree. MountDefault picks a folder or zip from AssetCandidates and hands it to Mount;
 * MountArchive can then open a zip that lies inside those roots. Resource reads go through
 * ReadBytes, which keeps the reason for a failure per thread. Two lists of mounts, shared by the
 * whole program, tell UnmountAll what to take down and in which order.
 */
#include "platform/core/resources.h"

#include <physfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"

namespace vel::Resources {
namespace {

bool EnsureInit() {
  // PhysFS is started by whichever call needs it first; later calls find it running.
  if (PHYSFS_isInit()) return true;
  if (!PHYSFS_init(nullptr)) {
    Log::Warning(std::string("Resources: cannot start the file system: ") +
                 PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
  }
  return true;
}

std::vector<std::string> mounted;
std::vector<std::string> archives;  // by the resource path they were read from

std::string LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

thread_local std::string lastReadFailure = "not found";

// Reads PhysFS's error code, which is per thread and cleared by reading it: right after the failure.
void NoteReadFailure() {
  const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
  switch (code) {
    case PHYSFS_ERR_OK:
    case PHYSFS_ERR_NOT_FOUND:
    case PHYSFS_ERR_BAD_FILENAME:
      lastReadFailure = "not found";
      break;
    case PHYSFS_ERR_SYMLINK_FORBIDDEN:
      lastReadFailure = "is a symbolic link, which the game does not follow inside its assets";
      break;
    default:
      lastReadFailure = std::string("cannot be read (") + PHYSFS_getErrorByCode(code) + ")";
  }
}

}  // namespace

bool Mount(const std::string& dirOrZip) {
  if (!EnsureInit()) return false;
  // The last argument, 0, puts the new root in front of the search path; MountArchive passes 1 to
  // go behind, so a file in a root wins over an archive entry of the same path.
  if (!PHYSFS_mount(dirOrZip.c_str(), nullptr, 0)) {
    Log::Warning("Resources: cannot mount " + dirOrZip + ": " +
                 PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
  }
  mounted.push_back(dirOrZip);
  return true;
}

void UnmountAll() {
  // An archive keeps its file open inside the root it came from, which cannot go before it.
  for (auto it = archives.rbegin(); it != archives.rend(); ++it) PHYSFS_unmount(it->c_str());
  archives.clear();
  for (auto& m : mounted) PHYSFS_unmount(m.c_str());
  mounted.clear();
}

bool MountArchive(const std::string& path, const std::string& mountPoint, std::string& error) {
  error.clear();
  if (!EnsureInit()) {
    error = "no file system";
    return false;
  }
  PHYSFS_File* f = path.empty() ? nullptr : PHYSFS_openRead(path.c_str());
  if (!f) {
    error = "not found";
    return false;
  }
  // PhysFS gives -1 for a length it cannot tell, so that case is reported as an empty file too.
  if (PHYSFS_fileLength(f) <= 0) {
    PHYSFS_close(f);
    error = "empty file";
    return false;
  }
  // The archive is known by its resource path; PhysFS owns the handle once the mount succeeds.
  if (!PHYSFS_mountHandle(f, path.c_str(), mountPoint.c_str(), 1)) {
    // After a failed mount the handle is still ours to close. The error text is fetched first,
    // because closing can set an error code of its own.
    error = "not a readable zip archive: " + LastError();
    PHYSFS_close(f);
    return false;
  }
  archives.push_back(path);
  return true;
}

bool IsArchiveMounted(const std::string& path) {
  return std::find(archives.begin(), archives.end(), path) != archives.end();
}

std::vector<std::string> AssetCandidates(const std::string& explicitDir) {
  namespace fs = std::filesystem;
  if (!explicitDir.empty()) return {explicitDir};
  std::vector<std::string> out;
  if (const char* env = std::getenv("VELMIRA_ASSETS"); env && *env) out.emplace_back(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link to the program these three places are skipped. For a program at
  // /opt/game/bin/run they are /opt/game/bin/assets, /opt/game/assets and the relative data folder
  // under /opt/game.
  if (!ec) {
    const fs::path bin = exe.parent_path();
    out.push_back((bin / "assets").string());
    out.push_back((bin.parent_path() / "assets").string());
    out.push_back((bin.parent_path() / VELMIRA_RELATIVE_DATADIR).string());
  }
  out.emplace_back(VELMIRA_INSTALL_DATADIR);
  out.emplace_back("assets");
  return out;
}

bool MountDefault(const std::string& explicitDir, std::vector<std::string>* tried) {
  namespace fs = std::filesystem;
  const std::vector<std::string> candidates = AssetCandidates(explicitDir);
  std::error_code ec;
  for (const std::string& c : candidates) {
    const bool folder = fs::is_directory(fs::path(c) / "Scenes", ec);
    const bool zip = fs::is_regular_file(c, ec) && fs::path(c).extension() == ".zip";
    // The first candidate that looks right decides the result, even if mounting it fails; `tried`
    // is filled only when none looks right. The path is made absolute so that a later change of
    // working folder does not matter.
    if (folder || zip) return Mount(fs::absolute(c, ec).string());
  }
  if (tried) *tried = candidates;
  return false;
}

bool Exists(const std::string& path) {
  if (!EnsureInit() || path.empty()) return false;
  PHYSFS_Stat st;
  // Only regular files count, so Resolve passes over a folder of the same name and goes on to the
  // extensions.
  return PHYSFS_stat(path.c_str(), &st) != 0 && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  // Set up front because the early return below does not reach NoteReadFailure, and an older
  // reason would otherwise remain.
  lastReadFailure = "not found";
  if (!EnsureInit() || path.empty()) return false;
  PHYSFS_File* f = PHYSFS_openRead(path.c_str());
  if (!f) {
    NoteReadFailure();
    return false;
  }
  PHYSFS_sint64 len = PHYSFS_fileLength(f);
  bool ok = len >= 0;
  if (ok) {
    out.resize(static_cast<size_t>(len));
    // A short read counts as a failure; the partly filled buffer is cleared further down, so
    // callers get the whole file or nothing.
    ok = PHYSFS_readBytes(f, out.data(), static_cast<PHYSFS_uint64>(len)) == len;
  }
  // Must come before the close, which can change the error code.
  if (!ok) NoteReadFailure();
  PHYSFS_close(f);
  if (!ok) out.clear();
  return ok;
}

std::string LastReadFailure() { return lastReadFailure; }

bool ReadText(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

std::vector<std::string> List(const std::string& dir) {
  std::vector<std::string> out;
  if (!EnsureInit()) return out;
  char** list = PHYSFS_enumerateFiles(dir.c_str());
  if (!list) return out;
  for (char** i = list; *i; ++i) out.emplace_back(*i);
  PHYSFS_freeList(list);
  std::sort(out.begin(), out.end());
  return out;
}

std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
  if (Exists(path)) return path;
  for (const char* ext : extensions)
    if (Exists(path + ext)) return path + ext;
  return {};
}

bool IsResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find(':') != std::string::npos || path.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  // The <= lets the loop see an empty part after a trailing slash: for "a/" start becomes 2, equal
  // to the size, and the path is refused. For "a/b" start ends at 4, past the size of 3, and the
  // path passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ReadTextAnywhere(const std::string& path, std::string& out) {
  std::error_code ec;
  // A file on disk wins over a resource of the same path; a folder or a missing file falls through
  // to the resources.
  if (std::filesystem::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    const bool ok = static_cast<bool>(in) || in.eof();
    // Recorded here because this branch bypasses ReadBytes, and callers ask LastReadFailure for
    // the reason either way.
    if (!ok) lastReadFailure = "cannot be read";
    return ok;
  }
  return ReadText(path, out);
}

}  // namespace vel::Resources
