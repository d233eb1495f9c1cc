#pragma once
// Local asset bundles: a level's pieces shipped as one file each. A bundle is a zip archive holding
// object templates and the files they use, with "manifest.json" naming its assets in order:
//   {"assets": ["Friends", "Lift"]}
// An asset name is the path of a template inside the archive, without its ".json". Loading mounts the
// archive among the resources under AssetBundle::Root(), so a template reaches its own files as
// "<Root()>/level.tmx". Bundles stay loaded for the rest of the run.
#include <string>
#include <vector>

namespace vel {

class AssetBundle {
 public:
  // The bundle in the resource file `path`; a second load of the same path gives the same bundle.
  // Null, after one warning naming the path, when the file is missing, empty or damaged, or when it
  // names no asset it holds. Asset names that climb out of the archive or name no entry are left out
  // with a warning each.
  static AssetBundle* LoadFromFile(const std::string& path);
  // Forgets every loaded bundle and the templates read so far (tests; the resources' UnmountAll takes
  // the bundles' files away).
  static void UnloadAll();
  // Where the bundle of `path` appears among the resources: "Bundles/" + path.
  static std::string RootFor(const std::string& path);

  const std::string& Path() const { return path_; }
  const std::string& Root() const { return root_; }
  // The asset names in the manifest's order.
  const std::vector<std::string>& GetAllAssetNames() const { return names_; }
  // The template path of an asset of this bundle (for World::Instantiate), "" when it has none such.
  std::string AssetPath(const std::string& name) const;

 private:
  std::string path_, root_;
  std::vector<std::string> names_;
};

// True when a path inside an archive stays inside it: relative, no "." or ".." part, no backslash,
// no drive letter, no empty part.
bool IsContainedEntryPath(const std::string& path);

}  // namespace vel
