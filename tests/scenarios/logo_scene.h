#pragma once
// The shipped game scene with an address on the maker's logo (the shipped one has none), so that the
// logo can be held; written once per test program, removed at its end.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vel::scenario {

inline constexpr const char* kLogoAddress = "https://example.org/velmira";

inline std::string SceneWithLogoAddress() {
  struct File {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vel-logo-scene-" + std::to_string(::getpid()) + ".json");
    File() {
      std::ifstream in(std::string(VELMIRA_SOURCE_DIR) + "/assets/Scenes/Game.json");
      nlohmann::json scene = nlohmann::json::parse(in);
      std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& o) {
        if (o.value("name", "") == "BrellinLogo")
          for (nlohmann::json& c : o["components"])
            if (c["type"] == "BrellinLogo") c["url"] = kLogoAddress;
        if (o.contains("children"))
          for (nlohmann::json& c : o["children"]) walk(c);
      };
      for (nlohmann::json& o : scene["objects"]) walk(o);
      std::ofstream(path) << scene.dump();
    }
    ~File() { std::filesystem::remove(path); }
  };
  static const File file;
  return file.path.string();
}

}  // namespace vel::scenario
