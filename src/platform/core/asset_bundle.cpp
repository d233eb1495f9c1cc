/*
 * Loads archives as bundles of named templates. LoadFromFile mounts the archive among the
 * resources, reads its manifest, filters the names and only then stores the bundle in a shared
 * map, so a failed load leaves no entry there. The map owns the bundles; callers hold plain
 * pointers, which end with UnloadAll or when a repeated load finds the archive no longer mounted.
 */
#include "platform/core/asset_bundle.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_loader.h"

namespace vel {
namespace {

constexpr const char* kManifest = "manifest.json";

std::map<std::string, std::unique_ptr<AssetBundle>>& Loaded() {
  static std::map<std::string, std::unique_ptr<AssetBundle>> loaded;
  return loaded;
}

}  // namespace

bool IsContainedEntryPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  // The loop also runs at start == size, to catch a trailing slash: in "a/" start is 2 after the
  // part "a", and the empty last part is refused.
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string AssetBundle::RootFor(const std::string& path) { return "Bundles/" + path; }

void AssetBundle::UnloadAll() {
  Loaded().clear();
  SceneLoader::ForgetTemplates();  // some came from the bundles
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(path); it != loaded.end()) {
    // A remembered bundle is good only while its files are mounted; otherwise it is destroyed and
    // loaded afresh.
    if (Resources::IsArchiveMounted(path)) return it->second.get();
    loaded.erase(it);
  }
  auto bundle = std::make_unique<AssetBundle>();
  bundle->path_ = path;
  bundle->root_ = RootFor(path);
  auto skip = [&](const std::string& why) {
    Log::Warning(path + ": asset bundle skipped: " + why);
    return nullptr;
  };
  std::string error;
  // The archive may still be mounted without a bundle in the map, after UnloadAll or a load that
  // failed past this point; it is then used as it is.
  if (!Resources::IsArchiveMounted(path) && !Resources::MountArchive(path, bundle->root_, error))
    return skip(error);
  // The file system never opens a path with a ".." part, so such an entry stays out of reach; the
  // archive lists it as a ".." folder.
  const std::vector<std::string> top = Resources::List(bundle->root_);
  if (std::find(top.begin(), top.end(), "..") != top.end())
    Log::Warning(path + ": an entry climbs out of the archive (\"../\"); refused");
  std::string text;
  if (!Resources::ReadText(bundle->root_ + "/" + kManifest, text))
    return skip(std::string("no ") + kManifest + " in the archive");
  // With exceptions off, damaged text gives a discarded value, which the is_object test below
  // turns away.
  const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  // The order matters: on a const object, [] needs a key that exists, so contains comes first.
  if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_array())
    return skip(std::string(kManifest) + " is not {\"assets\": [names]}");
  for (const nlohmann::json& entry : manifest["assets"]) {
    if (!entry.is_string()) {
      Log::Warning(path + ": asset name " + entry.dump() + " is not a string; left out");
      continue;
    }
    const std::string name = entry.get<std::string>();
    // Checked before the name is joined to a resource path. A bad name costs only itself, and the
    // rest still load.
    if (!IsContainedEntryPath(name)) {
      Log::Warning(path + ": asset \"" + name + "\" climbs out of the bundle; refused");
      continue;
    }
    if (!Resources::Exists(bundle->root_ + "/" + name + ".json")) {
      Log::Warning(path + ": the manifest names \"" + name + "\", which the bundle does not hold; left out");
      continue;
    }
    bundle->names_.push_back(name);
  }
  if (bundle->names_.empty()) return skip("it holds no assets");
  return (loaded[path] = std::move(bundle)).get();
}

// Only names that passed the load's filter are found. Under the root "Bundles/x", "Lift" gives
// "Bundles/x/Lift", without ".json".
std::string AssetBundle::AssetPath(const std::string& name) const {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) return {};
  return root_ + "/" + name;
}

}  // namespace vel
