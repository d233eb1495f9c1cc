#pragma once
// The shipped assets as the tests walk them: files by folder and extension, and the JSON of scenes and
// templates.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vel::assets {

// Resource paths ("Levels/level1.tmx") of the files under `folder` of assets/ whose names end in `ext`,
// sorted.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& ext);
// Every scene (assets/Scenes) and template (assets/Prefabs, atlas descriptions left out), as resource paths.
std::vector<std::string> SceneFiles();
std::vector<std::string> TemplateFiles();

// The file parsed; a discarded value when it is missing or not JSON.
nlohmann::json ReadJson(const std::string& resourcePath);

// Calls `visit` for every object of a scene or template tree, children included.
void ForEachObject(const nlohmann::json& file,
                   const std::function<void(const nlohmann::json& object)>& visit);

}  // namespace vel::assets
