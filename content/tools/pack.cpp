// Sprite-collection packer: reads a manifest of rasterised sprite PNGs and writes one atlas PNG and its JSON.
//
//   pack <manifest.txt> <out_dir>
//
// Manifest lines (whitespace separated, '#' starts a comment line):
//   collection <Name>
//   sprite <name> <png path> <pivot x> <pivot y> <border l> <border b> <border r> <border t>
//   clip <name> <fps> <loop|once|pingpong> <frame> <frame> ...
//
// Every sprite gets a 1 px extruded edge and 2 px of empty padding around that, so filtering never picks up a
// neighbour. The output depends only on the input: same manifest and PNGs, same bytes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr int kExtrude = 1;
// Empty pixels between two neighbours; Pack gives each sprite half of it on every side, so it
// should stay even.
constexpr int kPadding = 2;
constexpr int kMaxSize = 2048;

struct Sprite {
  // Name, path, pivot and border come from the manifest, `w`, `h` and `pixels` from the PNG, and
  // `x`, `y` from Pack. The position is the top left of the picture itself, inside its extruded
  // edge.
  std::string name;
  std::string path;
  std::string pivotX, pivotY;  // kept as written so the JSON is exactly what the manifest says
  int border[4] = {0, 0, 0, 0};
  int w = 0, h = 0;
  int x = 0, y = 0;
  std::vector<unsigned char> pixels;
};

struct Clip {
  std::string name;
  // Kept as text like the pivot, after IsNumber has checked it.
  std::string fps;
  std::string wrap;
  std::vector<std::string> frames;
};

// Ends the program with code 1. Being noreturn, it lets callers go on as if the check had passed,
// without an else.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "pack: " << message << "\n";
  std::exit(1);
}

// The whole word must be read as a number: "0.5" passes, "0.5x" and an empty word do not.
bool IsNumber(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

// Quotes and backslashes are the characters escaped. The names come from whitespace-separated
// words, so they hold no line breaks or tabs.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Tries power-of-two sizes (twice as wide as high, then square) from small to large; returns false when
// nothing up to kMaxSize fits.
bool Pack(std::vector<Sprite>& sprites, int& atlasW, int& atlasH) {
  // 2 * (1 + 2 / 2) = 4 pixels more each way: one of edge and one of padding on both sides. A 16 ×
  // 16 sprite takes 20 × 20.
  const int cell = 2 * (kExtrude + kPadding / 2);
  // The order is 64 × 32, 64 × 64, 128 × 64 and so on up to 2048 × 2048; the first size that holds
  // every sprite is taken.
  for (int size = 64; size <= kMaxSize * 2; size *= 2) {
    for (int shape = 0; shape < 2; ++shape) {
      int w = size;
      int h = shape == 0 ? size / 2 : size;
      if (w > kMaxSize || h > kMaxSize) continue;
      // Filled anew for each size, since packing writes its results into the same array. `id`
      // leads back from a rectangle to its sprite.
      std::vector<stbrp_rect> rects(sprites.size());
      for (size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sprites[i].w + cell;
        rects[i].h = sprites[i].h + cell;
      }
      // One node for each pixel of width, the count with which stb_rect_pack need not round widths
      // up.
      std::vector<stbrp_node> nodes(w);
      stbrp_context context;
      stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
      // Must follow stbrp_init_target, which resets the heuristic.
      stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
      if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
      for (const stbrp_rect& r : rects) {
        // Skips the padding and the edge: a rectangle at 0 puts the picture at 2, its extruded
        // edge at 1 and leaves 0 empty.
        sprites[r.id].x = r.x + kPadding / 2 + kExtrude;
        sprites[r.id].y = r.y + kPadding / 2 + kExtrude;
      }
      atlasW = w;
      atlasH = h;
      return true;
    }
  }
  return false;
}

// Copies the sprite into the atlas and repeats its outermost pixels one step outward.
void Blit(std::vector<unsigned char>& atlas, int atlasW, const Sprite& s) {
  // Runs one pixel beyond the sprite on each side; the source position is clamped. For a height of
  // 16, row -1 repeats row 0 and row 16 repeats row 15, and the corners repeat the corner pixels.
  // The writes stay within the cell that Pack reserved.
  for (int y = -kExtrude; y < s.h + kExtrude; ++y) {
    int sy = y < 0 ? 0 : (y >= s.h ? s.h - 1 : y);
    for (int x = -kExtrude; x < s.w + kExtrude; ++x) {
      int sx = x < 0 ? 0 : (x >= s.w ? s.w - 1 : x);
      const unsigned char* src = &s.pixels[(static_cast<size_t>(sy) * s.w + sx) * 4];
      unsigned char* dst = &atlas[(static_cast<size_t>(s.y + y) * atlasW + (s.x + x)) * 4];
      for (int c = 0; c < 4; ++c) dst[c] = src[c];
    }
  }
}

}  // namespace

// Reads the whole manifest and loads every PNG before anything is written, so a bad line leaves
// existing output untouched. Then it packs, draws the atlas and writes the PNG, followed by the
// JSON.
int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: pack <manifest.txt> <out_dir>");
  std::ifstream in(argv[1]);
  if (!in) Fail(std::string("cannot read ") + argv[1]);
  const std::string outDir = argv[2];

  std::string collection;
  std::vector<Sprite> sprites;
  std::vector<Clip> clips;
  // Index of each sprite by name, used to refuse duplicates and to check clip frames. The vector
  // keeps manifest order, which is also the order in the JSON.
  std::map<std::string, size_t> byName;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string kind;
    // Blank lines yield no word and are skipped like comments, but still count in `lineNo`, so
    // messages point at the right line.
    if (!(words >> kind) || kind[0] == '#') continue;
    const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo) + ": ";
    if (kind == "collection") {
      words >> collection;
    } else if (kind == "sprite") {
      Sprite s;
      if (!(words >> s.name >> s.path >> s.pivotX >> s.pivotY >> s.border[0] >> s.border[1] >> s.border[2] >>
            s.border[3]))
        Fail(where + "sprite needs name, png, pivot x y and four borders");
      if (!IsNumber(s.pivotX) || !IsNumber(s.pivotY)) Fail(where + "pivot is not a number");
      if (byName.count(s.name)) Fail(where + "sprite " + s.name + " listed twice");
      int channels = 0;
      // The final 4 asks for RGBA whatever the file holds, so Blit can count on four bytes per
      // pixel; `channels` only receives the file's own count.
      unsigned char* data = stbi_load(s.path.c_str(), &s.w, &s.h, &channels, 4);
      if (!data) Fail(where + "cannot load " + s.path);
      s.pixels.assign(data, data + static_cast<size_t>(s.w) * s.h * 4);
      stbi_image_free(data);
      // Stored before the push, when the size is still the new sprite's index.
      byName[s.name] = sprites.size();
      sprites.push_back(std::move(s));
    } else if (kind == "clip") {
      Clip c;
      if (!(words >> c.name >> c.fps >> c.wrap)) Fail(where + "clip needs name, fps and wrap");
      if (!IsNumber(c.fps)) Fail(where + "fps is not a number");
      if (c.wrap != "loop" && c.wrap != "once" && c.wrap != "pingpong") Fail(where + "bad wrap " + c.wrap);
      std::string frame;
      while (words >> frame) {
        // Looks only at sprites read so far, so a clip line has to come after the sprites it uses.
        if (!byName.count(frame)) Fail(where + "clip frame " + frame + " is not a sprite listed above");
        c.frames.push_back(frame);
      }
      if (c.frames.empty()) Fail(where + "clip " + c.name + " has no frames");
      clips.push_back(std::move(c));
    } else {
      Fail(where + "unknown line kind " + kind);
    }
  }
  if (collection.empty()) Fail("manifest names no collection");
  if (sprites.empty()) Fail("manifest lists no sprite");

  int atlasW = 0, atlasH = 0;
  if (!Pack(sprites, atlasW, atlasH)) Fail(collection + ": sprites do not fit in 2048x2048");
  // Starts as all zeros, so padding and unused space are fully transparent.
  std::vector<unsigned char> atlas(static_cast<size_t>(atlasW) * atlasH * 4, 0);
  for (const Sprite& s : sprites) Blit(atlas, atlasW, s);

  const std::string pngPath = outDir + "/" + collection + ".png";
  if (!stbi_write_png(pngPath.c_str(), atlasW, atlasH, 4, atlas.data(), atlasW * 4))
    Fail("cannot write " + pngPath);

  std::ostringstream json;
  // The image is named without a folder, as both files are written to the same one.
  json << "{\n  \"name\": " << JsonString(collection) << ",\n  \"image\": " << JsonString(collection + ".png")
       << ",\n  \"pixelsPerUnit\": 16,\n  \"sprites\": [\n";
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& s = sprites[i];
    // The pivot goes in unquoted, as JSON numbers. The comma is left off after the last entry,
    // which JSON does not allow there.
    json << "    {\"name\": " << JsonString(s.name) << ", \"x\": " << s.x << ", \"y\": " << s.y
         << ", \"w\": " << s.w << ", \"h\": " << s.h << ", \"pivot\": [" << s.pivotX << ", " << s.pivotY
         << "], \"border\": [" << s.border[0] << ", " << s.border[1] << ", " << s.border[2] << ", "
         << s.border[3] << "]}" << (i + 1 < sprites.size() ? ",\n" : "\n");
  }
  json << "  ],\n  \"clips\": [\n";
  for (size_t i = 0; i < clips.size(); ++i) {
    const Clip& c = clips[i];
    json << "    {\"name\": " << JsonString(c.name) << ", \"frames\": [";
    for (size_t f = 0; f < c.frames.size(); ++f) json << (f ? ", " : "") << JsonString(c.frames[f]);
    json << "], \"fps\": " << c.fps << ", \"wrap\": " << JsonString(c.wrap) << "}"
         << (i + 1 < clips.size() ? ",\n" : "\n");
  }
  json << "  ]\n}\n";
  const std::string jsonPath = outDir + "/" + collection + ".json";
  // Binary mode keeps line ends as written on every platform, which the same-bytes promise needs.
  std::ofstream out(jsonPath, std::ios::binary);
  out << json.str();
  // A failed open leaves the stream in an error state too, so this one check also reports a
  // missing folder.
  if (!out) Fail("cannot write " + jsonPath);
  std::printf("%s: %zu sprites, %zu clips, %dx%d\n", collection.c_str(), sprites.size(), clips.size(), atlasW,
              atlasH);
  return 0;
}
