/*
 * Gives the content tests their view of the assets: whole files as bytes, PNG sizes and one index
 * merged from all sprite collections. A file that can't be opened, or a folder that can't be
 * listed, comes back as an empty result, so callers have to check for that themselves.
 */
#include "content_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vel::content {

std::filesystem::path AssetsDir() { return std::filesystem::path(VELMIRA_SOURCE_DIR) / "assets"; }

std::filesystem::path CollectionsDir() { return AssetsDir() / "Prefabs" / "SpriteCollections"; }

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<PngSize> ReadPngSize(const std::string& bytes) {
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  // The length is tested first, so the compares and be32 stay in range: 8 signature bytes, 4 of
  // length, 4 of type, then width at 16 and height at 20.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  auto be32 = [&](size_t at) {
    return (static_cast<int>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<int>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<int>(static_cast<unsigned char>(bytes[at + 3]));
  };
  return PngSize{be32(16), be32(20)};
}

std::vector<std::filesystem::path> CollectionFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(CollectionsDir(), error)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the merged index the same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

bool CollectionIndex::HasSprite(const std::string& name) const {
  return std::find(sprites.begin(), sprites.end(), name) != sprites.end();
}

size_t CollectionIndex::ClipFrames(const std::string& name) const {
  auto it = std::find(clips.begin(), clips.end(), name);
  // clips and clipFrameCounts run in parallel, so a position in one is valid in the other. For a
  // repeated name the first clip counts.
  return it == clips.end() ? 0 : clipFrameCounts[it - clips.begin()];
}

CollectionIndex IndexAllCollections() {
  CollectionIndex index;
  for (const auto& file : CollectionFiles()) {
    // With false the parser reports bad JSON as a discarded value instead of throwing.
    auto atlas = nlohmann::json::parse(ReadBytes(file), nullptr, false);
    if (atlas.is_discarded()) continue;
    for (const auto& sprite : atlas.value("sprites", nlohmann::json::array())) {
      index.sprites.push_back(sprite.value("name", ""));
    }
    for (const auto& clip : atlas.value("clips", nlohmann::json::array())) {
      index.clips.push_back(clip.value("name", ""));
      index.clipFrameCounts.push_back(clip.value("frames", nlohmann::json::array()).size());
    }
  }
  return index;
}

}  // namespace vel::content
