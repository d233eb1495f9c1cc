#pragma once
// Reading the committed assets for the content checks: file bytes, PNG sizes and the sprite-collection JSON.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vel::content {

std::filesystem::path AssetsDir();
std::filesystem::path CollectionsDir();

std::string ReadBytes(const std::filesystem::path& path);

struct PngSize {
  int width = 0;
  int height = 0;
};
// Width and height from the IHDR chunk; empty when the bytes are not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& bytes);

// Every <Collection>.json under assets/Prefabs/SpriteCollections, sorted by name.
std::vector<std::filesystem::path> CollectionFiles();

// Sprite names of every collection, and clip names, for look-ups across collections.
struct CollectionIndex {
  std::vector<std::string> sprites;
  std::vector<std::string> clips;
  bool HasSprite(const std::string& name) const;
  // Frame count of the clip, 0 when there is no such clip.
  size_t ClipFrames(const std::string& name) const;
  std::vector<size_t> clipFrameCounts;
};
CollectionIndex IndexAllCollections();

}  // namespace vel::content
