/*
 * Lists and parses the assets straight from the source tree on disk, without going through mounted
 * resources, so it needs no set-up. Paths come out relative to the assets folder with forward
 * slashes, the form ReadJson takes back. ForEachObject then walks the parsed JSON depth first,
 * handing over a parent before its children.
 */
#include "asset_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vel::assets {
namespace fs = std::filesystem;

namespace {
const fs::path& Root() {
  static const fs::path root = fs::path(VELMIRA_SOURCE_DIR) / "assets";
  return root;
}

void Visit(const nlohmann::json& object, const std::function<void(const nlohmann::json&)>& visit) {
  // An entry that is not a JSON object is passed over, along with whatever it holds.
  if (!object.is_object()) return;
  visit(object);
  if (auto it = object.find("children"); it != object.end() && it->is_array())
    for (const auto& child : *it) Visit(child, visit);
}
}  // namespace

std::vector<std::string> FilesUnder(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(Root() / folder))
    if (e.is_regular_file() && e.path().extension() == ext)
      out.push_back(fs::relative(e.path(), Root()).generic_string());
  // The directory iterator promises no order, so sorting keeps runs comparable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> SceneFiles() { return FilesUnder("Scenes", ".json"); }

std::vector<std::string> TemplateFiles() {
  auto all = FilesUnder("Prefabs", ".json");
  std::erase_if(all, [](const std::string& p) { return p.starts_with("Prefabs/SpriteCollections/"); });
  return all;
}

nlohmann::json ReadJson(const std::string& resourcePath) {
  std::ifstream in(Root() / resourcePath);
  if (!in) return nlohmann::json(nlohmann::json::value_t::discarded);
  // The false turns exceptions off: bad syntax comes back as a discarded value.
  return nlohmann::json::parse(in, nullptr, false);
}

void ForEachObject(const nlohmann::json& file, const std::function<void(const nlohmann::json&)>& visit) {
  if (file.is_object() && file.contains("objects") && file["objects"].is_array()) {
    for (const auto& o : file["objects"]) Visit(o, visit);
  } else {
    // Without an "objects" array the file itself is the root object.
    Visit(file, visit);
  }
}

}  // namespace vel::assets
