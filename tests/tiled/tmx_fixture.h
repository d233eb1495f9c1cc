/*
 * Builds Tiled XML in memory so that tests need no files from the editor. MapXml writes the map
 * element and calls LayerXml for its layers; that picks a path by encoding name: Csv, plain tile
 * elements, or LittleEndian, then Deflate if compressed, then Base64. Strings go into the XML
 * unescaped, so names and properties must already be valid XML. WriteTileset puts its files into a
 * TempAssets, while the map functions just return text.
 */
#pragma once
// Tiled files written in code: a tileset and maps in each layer encoding Tiled writes.
#include <zlib.h>

#include <string>
#include <vector>

#include "../video/video_fixture.h"

namespace vel::testing {

// Packs three bytes into a 24-bit number and writes it as four 6-bit digits, with '=' where input
// bytes ran out. The bytes 01 00 00 00 give "AQAAAA==".
inline std::string Base64(const std::vector<uint8_t>& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
    out += k[n >> 18 & 63];
    out += k[n >> 12 & 63];
    out += i + 1 < in.size() ? k[n >> 6 & 63] : '=';
    out += i + 2 < in.size() ? k[n & 63] : '=';
  }
  return out;
}

// Shifts out the low byte first, so the result does not depend on the host's byte order: gid 1
// becomes 01 00 00 00.
inline std::vector<uint8_t> LittleEndian(const std::vector<uint32_t>& gids) {
  std::vector<uint8_t> b;
  for (uint32_t g : gids)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(g >> (8 * i)));
  return b;
}

// zlib (windowBits 15) or gzip (31).
inline std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in, int windowBits) {
  // The zeroed stream makes zlib use its own allocator.
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so that a single deflate call with Z_FINISH can write the whole
  // stream.
  std::vector<uint8_t> out(deflateBound(&z, in.size()) + 32);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Cuts off the unused room, which would otherwise be encoded as trailing zeros.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::string Csv(const std::vector<uint32_t>& gids, int width) {
  std::string s = "\n";
  for (size_t i = 0; i < gids.size(); ++i) {
    s += std::to_string(gids[i]);
    // The comma also follows the last gid of a row, but not the last of all: 1 to 4 at width 2
    // give "1,2," and "3,4".
    if (i + 1 < gids.size()) s += ",";
    if ((i + 1) % width == 0) s += "\n";
  }
  return s;
}

// A 4-tile tileset: 2 × 2 tiles of 32 px: red, green, blue, white.
inline void WriteTileset(TempAssets& a, const std::string& dir = "Levels", bool withImage = true) {
  if (withImage)
    a.Png(dir + "/t.png", 64, 64,
          {{0, 0, 32, 32, 0xff0000ff},
           {32, 0, 32, 32, 0x00ff00ff},
           {0, 32, 32, 32, 0x0000ffff},
           {32, 32, 32, 32, 0xffffffff}});
  a.Write(dir + "/t.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="t" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="t.png" width="64" height="64"/>
</tileset>
)");
}

struct LayerSpec {
  std::string name;
  std::vector<uint32_t> gids;
  std::string properties;        // <property .../> lines
  std::string encoding = "csv";  // csv, base64, zlib, gzip, xml
};

inline std::string LayerXml(const LayerSpec& l, int w, int h, int id) {
  std::string data;
  if (l.encoding == "csv")
    data = "<data encoding=\"csv\">" + Csv(l.gids, w) + "</data>";
  else if (l.encoding == "base64")
    data = "<data encoding=\"base64\">" + Base64(LittleEndian(l.gids)) + "</data>";
  else if (l.encoding == "zlib" || l.encoding == "gzip")
    data = "<data encoding=\"base64\" compression=\"" + l.encoding + "\">" +
           Base64(Deflate(LittleEndian(l.gids), l.encoding == "zlib" ? 15 : 31)) + "</data>";
  else {
    // An encoding name not matched above ends up here, "xml" among them; empty cells are written
    // too, as gid 0.
    data = "<data>";
    for (uint32_t g : l.gids) data += "<tile gid=\"" + std::to_string(g) + "\"/>";
    data += "</data>";
  }
  std::string props = l.properties.empty() ? "" : "<properties>" + l.properties + "</properties>";
  return " <layer id=\"" + std::to_string(id) + "\" name=\"" + l.name + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\">" + props + data + "</layer>\n";
}

inline std::string MapXml(int w, int h, const std::vector<LayerSpec>& layers, const std::string& extra = "",
                          const std::string& tileset = "t.tsx") {
  std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width=")" +
                  std::to_string(w) + "\" height=\"" + std::to_string(h) +
                  R"(" tilewidth="32" tileheight="32" infinite="0" nextlayerid="9" nextobjectid="9">
 <tileset firstgid="1" source=")" +
                  tileset + "\"/>\n";
  // Layer ids count from 1, so ids used in extra should start after them.
  int id = 1;
  for (auto& l : layers) s += LayerXml(l, w, h, id++);
  return s + extra + "</map>\n";
}

}  // namespace vel::testing
