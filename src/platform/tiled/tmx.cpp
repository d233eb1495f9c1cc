/*
 * Reads Tiled's TMX and tileset XML into plain map data, and answers questions about gids, tile
 * properties and object positions. ParseTmx checks the map's size, reads tilesets embedded or
 * through the caller's file reader, then walks the layers and decodes their tile data. A fault in
 * the map itself fails the parse and leaves the output empty, while a bad tileset, layer or tile
 * is warned about and left out. Lookups depend on what parsing sets up: tiles sorted by id without
 * duplicates, positive column counts, and animations with usable frames.
 */
#include "platform/tiled/tmx.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "platform/base/log.h"

namespace vel {
namespace {

// At four bytes a tile this is at most 2^28 bytes, which also fits the unsigned int sizes zlib
// works with in Inflate.
constexpr long long kMaxTiles = 1ll << 26;  // a layer bigger than this is not a level

// Holds references only, so it must not outlive the strings and reader it was made from. An
// external tileset gets a Ctx with its own path, so its warnings name the right file.
struct Ctx {
  const std::string& file;
  const TmxFileReader& read;
  void Warn(const std::string& what) const { Log::Warning(file + ": " + what); }
};

std::vector<TmxProperty> ReadProperties(pugi::xml_node node) {
  std::vector<TmxProperty> out;
  // A missing "properties" element is a null node in pugixml, and its children are an empty range,
  // so the result is simply an empty list.
  for (pugi::xml_node p : node.child("properties").children("property")) {
    TmxProperty prop;
    prop.name = p.attribute("name").as_string();
    // Tiled leaves the type out for plain strings.
    prop.type = p.attribute("type").as_string("string");
    // Multi-line strings are stored as the element's text instead of a value attribute.
    prop.value = p.attribute("value") ? p.attribute("value").as_string() : p.text().as_string();
    out.push_back(std::move(prop));
  }
  return out;
}

// Collects six bits per character and emits a byte once eight are waiting. "TW" gives 19 and 22,
// bits 010011 010110, whose first eight are 0x4D; the last four wait for the next character. The
// length is not judged here: ReadLayerData compares it with the layer's size.
bool Base64(std::string_view in, std::vector<uint8_t>& out) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  out.clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // Layer data is usually indented and broken into lines in the XML, so whitespace is skipped.
    // Padding carries no bits and is skipped too.
    if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    int v = val(c);
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The cast drops the higher bits, which were emitted before, so acc needs no clearing
      // between bytes.
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return true;
}

// zlib or gzip (detected from the header) into exactly `expected` bytes.
bool Inflate(const std::vector<uint8_t>& in, size_t expected, std::vector<uint8_t>& out) {
  out.assign(expected, 0);
  z_stream z{};
  // 15 is zlib's largest window, and adding 32 turns on detection of the zlib or gzip header.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
  // The cast is needed because zlib declares next_in without const by default; inflate only reads
  // from it.
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(expected);
  // The output buffer already has its full size, so a single call with Z_FINISH is enough.
  int rc = inflate(&z, Z_FINISH);
  size_t produced = expected - z.avail_out;
  inflateEnd(&z);
  // Both tests matter: a stream holding more than expected does not reach its end, and a shorter
  // one ends with too few bytes.
  return rc == Z_STREAM_END && produced == expected;
}

// Decodes one layer into width * height gids, rows from the top, flip bits still in place. A false
// return has already been explained by a warning, and the caller then drops the layer.
bool ReadLayerData(pugi::xml_node data, TmxTileLayer& layer, const Ctx& ctx) {
  size_t count = static_cast<size_t>(layer.width) * layer.height;
  std::string encoding = data.attribute("encoding").as_string();
  std::string compression = data.attribute("compression").as_string();
  layer.gids.assign(count, 0);
  if (encoding == "csv") {
    std::string_view text = data.text().as_string();
    size_t i = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // Runs of separators count as one, so line breaks and a trailing comma do no harm. Since
    // "1,,2" also reads as two tiles, a missing number is noticed only by the final count.
    while (p < end) {
      while (p < end && (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
      if (p >= end) break;
      uint32_t v = 0;
      // Gids need the full unsigned 32 bits, because flips sit in the top ones: 2147483649 is
      // 0x80000001, tile 1 with the highest flag set. A sign or a number too large is an error.
      auto [next, ec] = std::from_chars(p, end, v);
      // The index test comes before the write below, so surplus numbers are reported instead of
      // running past gids.
      if (ec != std::errc() || i >= count) {
        ctx.Warn("layer \"" + layer.name + "\": bad CSV data");
        return false;
      }
      layer.gids[i++] = v;
      p = next;
    }
    if (i != count) {
      ctx.Warn("layer \"" + layer.name + "\": CSV has " + std::to_string(i) + " tiles, " +
               std::to_string(count) + " expected");
      return false;
    }
    return true;
  }
  if (encoding == "base64") {
    std::vector<uint8_t> raw, bytes;
    if (!Base64(data.text().as_string(), raw)) {
      ctx.Warn("layer \"" + layer.name + "\": bad base64 data");
      return false;
    }
    if (compression == "zlib" || compression == "gzip") {
      // The layer's size is known beforehand, so the data must unpack to exactly four bytes a
      // tile.
      if (!Inflate(raw, count * 4, bytes)) {
        ctx.Warn("layer \"" + layer.name + "\": damaged " + compression + " data");
        return false;
      }
    } else if (compression.empty()) {
      bytes = std::move(raw);
    } else {
      ctx.Warn("layer \"" + layer.name + "\": compression \"" + compression + "\" is not supported");
      return false;
    }
    // Inflate has already ensured this for compressed data; for plain base64 it is the check that
    // keeps the loop below within `bytes`.
    if (bytes.size() != count * 4) {
      ctx.Warn("layer \"" + layer.name + "\": data holds " + std::to_string(bytes.size() / 4) + " tiles, " +
               std::to_string(count) + " expected");
      return false;
    }
    // Gids are stored with the low byte first, and shifts read them alike on any processor: 05 00
    // 00 80 becomes 0x80000005.
    for (size_t i = 0; i < count; ++i)
      layer.gids[i] = bytes[i * 4] | (uint32_t(bytes[i * 4 + 1]) << 8) | (uint32_t(bytes[i * 4 + 2]) << 16) |
                      (uint32_t(bytes[i * 4 + 3]) << 24);
    return true;
  }
  // Without an encoding the tiles are XML elements. Here a wrong number is tolerated: missing ones
  // stay 0 from the assign above, and extra ones are ignored.
  if (encoding.empty()) {
    size_t i = 0;
    for (pugi::xml_node t : data.children("tile")) {
      if (i >= count) break;
      layer.gids[i++] = t.attribute("gid").as_uint();
    }
    return true;
  }
  ctx.Warn("layer \"" + layer.name + "\": encoding \"" + encoding + "\" is not supported");
  return false;
}

TmxAlignment ReadAlignment(pugi::xml_node ts, const std::string& name, const Ctx& ctx) {
  static constexpr std::pair<const char*, TmxAlignment> kNames[] = {
      {"unspecified", TmxAlignment::Unspecified},
      {"topleft", TmxAlignment::TopLeft},
      {"top", TmxAlignment::Top},
      {"topright", TmxAlignment::TopRight},
      {"left", TmxAlignment::Left},
      {"center", TmxAlignment::Center},
      {"right", TmxAlignment::Right},
      {"bottomleft", TmxAlignment::BottomLeft},
      {"bottom", TmxAlignment::Bottom},
      {"bottomright", TmxAlignment::BottomRight}};
  pugi::xml_attribute a = ts.attribute("objectalignment");
  // A missing attribute is normal and stays silent; only an unknown word is warned about.
  if (!a) return TmxAlignment::Unspecified;
  for (auto& [text, value] : kNames)
    if (std::strcmp(a.as_string(), text) == 0) return value;
  ctx.Warn("tileset \"" + name + "\": object alignment \"" + a.as_string() + "\" is unknown; unspecified");
  return TmxAlignment::Unspecified;
}

// The tile count a tileset states must be one its image can hold; a wrong one (negative, not a number,
// more tiles than the picture has) is one warning, and the image's own count is used.
void CheckTileCount(pugi::xml_node ts, bool collection, TmxTileset& out, const Ctx& ctx) {
  const pugi::xml_attribute count = ts.attribute("tilecount");
  if (!count) return;
  const std::string text = count.as_string();
  // Nine digits at most keep the number within an int. A minus sign, a space or a letter makes it
  // no number.
  const bool number =
      !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
  int fits = 0;
  if (!collection && out.imageWidth > 0 && out.imageHeight > 0) {
    // The last row has no spacing after it, so one spacing is added back before dividing. With a
    // height of 70, margin 1, spacing 2 and 16 pixel tiles: (70 - 2 + 2) / 18 = 3 rows.
    const int rows = (out.imageHeight - 2 * out.margin + out.spacing) / (out.tileHeight + out.spacing);
    fits = std::max(0, rows) * out.columns;
  }
  // A collection has no common image to compare with, and fits is 0 when the image's size is not
  // known. In both cases any proper number is accepted.
  if (number && (collection || fits == 0 || out.tileCount <= fits)) return;
  const std::string quoted = text.size() > 12 ? text.substr(0, 12) + "..." : text;
  ctx.Warn("tileset \"" + out.name + "\": tilecount \"" + quoted + "\" is not " +
           (number ? "a count its image holds" : "a count of tiles") + "; " +
           (fits > 0 ? "the image's " + std::to_string(fits) + " tiles are used" : "no limit is used"));
  // When fits is 0 this removes the limit, since HasTile treats a count of 0 as unknown.
  out.tileCount = fits;
}

// Reads a tileset element, whether embedded or from its own file. `tsFile` is the file that holds
// it, because picture paths are relative to that file. False means the tileset cannot be used, and
// the caller leaves it out; firstGid is the caller's to set.
bool ReadTilesetBody(pugi::xml_node ts, const std::string& tsFile, TmxTileset& out, const Ctx& ctx) {
  out.name = ts.attribute("name").as_string();
  out.tileWidth = ts.attribute("tilewidth").as_int();
  out.tileHeight = ts.attribute("tileheight").as_int();
  out.tileCount = ts.attribute("tilecount").as_int();
  out.columns = ts.attribute("columns").as_int();
  out.spacing = ts.attribute("spacing").as_int();
  out.margin = ts.attribute("margin").as_int();
  out.objectAlignment = ReadAlignment(ts, out.name, ctx);
  pugi::xml_node image = ts.child("image");
  // The tile size is a divisor in the column and row counts below, so it is checked before them.
  if (out.tileWidth <= 0 || out.tileHeight <= 0 || out.tileWidth > 4096 || out.tileHeight > 4096) {
    ctx.Warn("tileset \"" + out.name + "\" has no usable tile size");
    return false;
  }
  // A tileset without an image of its own is a collection, where the tiles bring their pictures.
  const bool collection = !image;
  if (image && !image.attribute("source")) {
    ctx.Warn("tileset \"" + out.name + "\" has an image without a source");
    return false;
  }
  if (!collection) {
    out.imagePath = JoinResourcePath(tsFile, image.attribute("source").as_string());
    out.imageWidth = image.attribute("width").as_int();
    out.imageHeight = image.attribute("height").as_int();
    // Derives missing columns from the image: 256 pixels with 16 pixel tiles and no margin or
    // spacing give 16.
    if (out.columns <= 0 && out.imageWidth > 0)
      out.columns =
          std::max(1, (out.imageWidth - 2 * out.margin + out.spacing) / (out.tileWidth + out.spacing));
    // Reached when the image's width is unknown too. TileUv divides by columns, so it must not
    // stay 0.
    if (out.columns <= 0) out.columns = 1;
  }
  // Has to follow the columns, which it multiplies by, and precede the tile loop, which checks ids
  // against the corrected count.
  CheckTileCount(ts, collection, out, ctx);
  for (pugi::xml_node tile : ts.children("tile")) {
    TmxTile t;
    t.id = tile.attribute("id").as_int(-1);
    // A missing id reads as -1 and is refused. Collection ids are not held against the count,
    // because they may have gaps: three tiles can have ids 0, 4 and 9.
    if (t.id < 0 || (!collection && out.tileCount > 0 && t.id >= out.tileCount)) {
      ctx.Warn("tileset \"" + out.name + "\": tile id \"" + tile.attribute("id").as_string() +
               "\" is not a tile of it; left out");
      continue;
    }
    // Tiled has used both attribute names for the same value, so either is accepted.
    t.type =
        tile.attribute("type") ? tile.attribute("type").as_string() : tile.attribute("class").as_string();
    t.properties = ReadProperties(tile);
    if (pugi::xml_node picture = tile.child("image")) {
      if (!collection) {
        ctx.Warn("tileset \"" + out.name + "\": tile " + std::to_string(t.id) +
                 " has a picture of its own in a tileset with one image; the image's tile is used");
      } else if (!picture.attribute("source")) {
        ctx.Warn("tileset \"" + out.name + "\": tile " + std::to_string(t.id) +
                 " has a picture without a source");
      } else {
        t.imagePath = JoinResourcePath(tsFile, picture.attribute("source").as_string());
        // A picture that does not state its size is taken to be as large as the tileset's tile
        // size.
        t.imageWidth = picture.attribute("width").as_int(out.tileWidth);
        t.imageHeight = picture.attribute("height").as_int(out.tileHeight);
      }
    } else if (collection) {
      ctx.Warn("tileset \"" + out.name + "\": tile " + std::to_string(t.id) + " has no picture");
    }
    // A collection tile without a picture cannot be drawn. Left out of the list, it makes HasTile
    // say no, so cells that use it are skipped.
    if (collection && t.imagePath.empty()) continue;
    out.tiles.push_back(std::move(t));
  }
  // Tile() finds entries by binary search and needs this order. It also brings equal ids together,
  // as std::unique requires.
  std::sort(out.tiles.begin(), out.tiles.end(),
            [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; });
  out.tiles.erase(std::unique(out.tiles.begin(), out.tiles.end(),
                              [](const TmxTile& a, const TmxTile& b) { return a.id == b.id; }),
                  out.tiles.end());
  if (collection && out.tiles.empty()) {
    ctx.Warn("tileset \"" + out.name + "\" has no image and no tile with a picture");
    return false;
  }
  if (collection) out.columns = std::max(1, out.columns);
  // Animations take a second pass because HasTile needs the finished, sorted list for a
  // collection, and a frame may name a tile that stands later in the file.
  for (pugi::xml_node tile : ts.children("tile")) {
    pugi::xml_node anim = tile.child("animation");
    if (!anim) continue;
    TmxTileAnimation a;
    a.tileId = tile.attribute("id").as_int(-1);
    for (pugi::xml_node f : anim.children("frame")) {
      int id = f.attribute("tileid").as_int(-1), ms = f.attribute("duration").as_int(0);
      // Frames with an unknown tile, no positive duration or more than an hour are dropped. What
      // remains adds a positive amount to totalMs, by which the drawing code takes a remainder.
      if (!out.HasTile(id) || ms <= 0 || ms > 3600000) continue;
      a.frames.push_back({id, ms});
      a.totalMs += ms;
    }
    // Only an animation with a usable frame is kept, since drawing reads its last frame without
    // checking.
    if (out.HasTile(a.tileId) && !a.frames.empty())
      out.animations.push_back(std::move(a));
    else
      ctx.Warn("tileset \"" + out.name + "\": tile " + std::to_string(a.tileId) + " has no usable animation");
  }
  return true;
}

// Walks the elements in file order and goes into groups where they stand, so nested layers join
// the same flat lists and keep their order.
void ReadLayers(pugi::xml_node parent, TmxMap& map, const Ctx& ctx) {
  for (pugi::xml_node n : parent.children()) {
    std::string kind = n.name();
    if (kind == "layer") {
      TmxTileLayer layer;
      layer.name = n.attribute("name").as_string();
      // A layer that does not state its size takes the map's.
      layer.width = n.attribute("width").as_int(map.width);
      layer.height = n.attribute("height").as_int(map.height);
      layer.visible = n.attribute("visible").as_int(1) != 0;
      layer.opacity = n.attribute("opacity").as_float(1);
      layer.properties = ReadProperties(n);
      // The product is formed in long long so it cannot overflow an int, and it is checked before
      // ReadLayerData allocates by it.
      if (layer.width <= 0 || layer.height <= 0 ||
          static_cast<long long>(layer.width) * layer.height > kMaxTiles) {
        ctx.Warn("layer \"" + layer.name + "\" has a bad size; skipped");
        continue;
      }
      pugi::xml_node data = n.child("data");
      if (!data) {
        ctx.Warn("layer \"" + layer.name + "\" has no data; skipped");
        continue;
      }
      // Infinite maps split their tiles into chunk elements, which the decoder does not read.
      if (data.child("chunk")) {
        ctx.Warn("layer \"" + layer.name + "\": infinite maps are not supported; skipped");
        continue;
      }
      // A layer with damaged data is left out, and the rest of the map still loads.
      if (ReadLayerData(data, layer, ctx)) map.tileLayers.push_back(std::move(layer));
    } else if (kind == "objectgroup") {
      TmxObjectLayer layer;
      layer.name = n.attribute("name").as_string();
      layer.visible = n.attribute("visible").as_int(1) != 0;
      for (pugi::xml_node o : n.children("object")) {
        TmxObject obj;
        obj.id = o.attribute("id").as_int();
        obj.name = o.attribute("name").as_string();
        obj.type = o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
        obj.x = o.attribute("x").as_float();
        obj.y = o.attribute("y").as_float();
        obj.width = o.attribute("width").as_float();
        obj.height = o.attribute("height").as_float();
        obj.rotation = o.attribute("rotation").as_float();
        // Stays 0 for a drawn shape. ObjectAnchor uses this to tell shapes from tile objects, and
        // the flip bits are kept for the builder.
        obj.gid = o.attribute("gid").as_uint();
        obj.properties = ReadProperties(o);
        layer.objects.push_back(std::move(obj));
      }
      map.objectLayers.push_back(std::move(layer));
    } else if (kind == "group") {
      ReadLayers(n, map, ctx);
    }
  }
}

}  // namespace

std::string JoinResourcePath(const std::string& base, const std::string& relative) {
  // A leading slash means the path starts at the resource root, so the base is ignored and the
  // rest is returned as it is.
  if (!relative.empty() && relative[0] == '/') return relative.substr(1);
  auto slash = base.rfind('/');
  // Keeps the base's folder with its slash. "Levels/a.tmx" with "../Tiles/t.png" gives
  // "Levels/../Tiles/t.png", and the loop reduces that to "Tiles/t.png".
  std::string joined = (slash == std::string::npos ? "" : base.substr(0, slash + 1)) + relative;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      // A ".." with no folder left to leave is dropped, so the result does not begin with one.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// Finds only tiles that were described in the tileset. With a single image, null may just mean a
// plain tile without type or properties; HasTile tells whether an id exists.
const TmxTile* TmxTileset::Tile(int id) const {
  auto it =
      std::lower_bound(tiles.begin(), tiles.end(), id, [](const TmxTile& t, int v) { return t.id < v; });
  return it != tiles.end() && it->id == id ? &*it : nullptr;
}

bool TmxTileset::HasTile(int id) const {
  if (id < 0) return false;
  if (IsCollection()) return Tile(id) != nullptr;
  // With one image the ids run without gaps, so the count decides; an unknown count lets ids of 0
  // and above through.
  return tileCount <= 0 || id < tileCount;
}

// Picks the highest firstGid not above the gid, whatever order the tilesets are in. With tilesets
// starting at 1 and 101, gid 150 belongs to the second, as its tile 49. A gid below every start
// gives -1.
int TmxMap::TilesetOf(uint32_t gid) const {
  const long long g = gid & kTmxGidMask;
  int found = -1;
  for (int i = 0; i < static_cast<int>(tilesets.size()); ++i)
    if (tilesets[i].firstGid <= g && (found < 0 || tilesets[i].firstGid >= tilesets[found].firstGid))
      found = i;
  return found;
}

const TmxTile* TmxMap::TileOf(uint32_t gid) const {
  // Objects without a tile have gid 0 and end here, which lets the Effective functions call this
  // for plain shapes too.
  if (!(gid & kTmxGidMask)) return nullptr;
  int ts = TilesetOf(gid);
  if (ts < 0) return nullptr;
  return tilesets[ts].Tile(static_cast<int>((gid & kTmxGidMask) - tilesets[ts].firstGid));
}

// Gives the point, in map pixels with y down, at which an object is placed. A shape's x and y are
// its top-left corner, so its center is used: 16 x 32 at (32, 16) gives (40, 32).
TmxPoint ObjectAnchor(const TmxMap& map, const TmxObject& o) {
  if (!o.gid) return {o.x + o.width * 0.5f, o.y + o.height * 0.5f};
  int ts = map.TilesetOf(o.gid);
  // Without a stated alignment, Tiled puts a tile object's x and y at its bottom-left corner, so
  // half the width leads to the middle of its lower edge. With a stated one, the point is used as
  // it stands.
  if (ts < 0 || map.tilesets[ts].objectAlignment == TmxAlignment::Unspecified)
    return {o.x + o.width * 0.5f, o.y};
  return {o.x, o.y};
}

// The object's own type wins over the one its tile gives it; with neither, the result is empty.
std::string EffectiveType(const TmxMap& map, const TmxObject& o) {
  if (!o.type.empty()) return o.type;
  const TmxTile* tile = map.TileOf(o.gid);
  return tile ? tile->type : std::string();
}

std::vector<TmxProperty> EffectiveProperties(const TmxMap& map, const TmxObject& o) {
  const TmxTile* tile = map.TileOf(o.gid);
  if (!tile || tile->properties.empty()) return o.properties;
  std::vector<TmxProperty> out;
  // Tile properties act as defaults: those the object does not set come first, followed by the
  // object's own. If the tile has speed 2 and hp 5 and the object has hp 9, the result is speed 2,
  // hp 9.
  for (const TmxProperty& p : tile->properties)
    if (!FindProperty(o.properties, p.name)) out.push_back(p);
  out.insert(out.end(), o.properties.begin(), o.properties.end());
  return out;
}

// The first match wins. The pointer leads into `props` and holds only while that vector is left
// unchanged.
const TmxProperty* FindProperty(const std::vector<TmxProperty>& props, std::string_view name) {
  for (auto& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

bool ParseTmx(std::string_view text, const std::string& file, const TmxFileReader& read, TmxMap& out) {
  // Starting from an empty map means a parse that fails early leaves nothing of an earlier one.
  out = TmxMap{};
  Ctx ctx{file, read};
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    ctx.Warn(std::string("not a readable map (") + r.description() + " at byte " + std::to_string(r.offset) +
             ")");
    return false;
  }
  pugi::xml_node map = doc.child("map");
  if (!map) {
    ctx.Warn("not a Tiled map (no <map>)");
    return false;
  }
  std::string orientation = map.attribute("orientation").as_string("orthogonal");
  if (orientation != "orthogonal") ctx.Warn("orientation \"" + orientation + "\" is drawn as orthogonal");
  out.width = map.attribute("width").as_int();
  out.height = map.attribute("height").as_int();
  out.tileWidth = map.attribute("tilewidth").as_int();
  out.tileHeight = map.attribute("tileheight").as_int();
  // These sizes serve later as divisors, allocation sizes and layer defaults, so a bad one ends
  // the parse.
  if (out.width <= 0 || out.height <= 0 || out.tileWidth <= 0 || out.tileHeight <= 0 ||
      static_cast<long long>(out.width) * out.height > kMaxTiles || out.tileWidth > 4096 ||
      out.tileHeight > 4096) {
    ctx.Warn("the map's size or tile size is missing or out of range");
    out = TmxMap{};
    return false;
  }
  out.properties = ReadProperties(map);
  for (pugi::xml_node ts : map.children("tileset")) {
    TmxTileset tileset;
    // The first gid belongs to this map rather than to the tileset, so it stands in the map file
    // even when the rest is elsewhere.
    tileset.firstGid = ts.attribute("firstgid").as_int(1);
    if (ts.attribute("source")) {
      std::string tsFile = JoinResourcePath(file, ts.attribute("source").as_string());
      std::string tsText;
      // An external tileset that cannot be read costs only its own tiles; the map goes on loading.
      if (!read || !read(tsFile, tsText)) {
        ctx.Warn("tileset " + tsFile + " not found");
        continue;
      }
      pugi::xml_document tsDoc;
      pugi::xml_parse_result tr = tsDoc.load_buffer(tsText.data(), tsText.size());
      if (!tr || !tsDoc.child("tileset")) {
        Log::Warning(tsFile + ": not a readable tileset" +
                     (tr ? std::string() : std::string(" (") + tr.description() + ")"));
        continue;
      }
      // Passing tsFile both as base path and in the context makes picture paths and warnings
      // relate to the tileset's file, not the map's.
      if (ReadTilesetBody(tsDoc.child("tileset"), tsFile, tileset, Ctx{tsFile, read}))
        out.tilesets.push_back(tileset);
    } else if (ReadTilesetBody(ts, file, tileset, ctx)) {
      out.tilesets.push_back(tileset);
    }
  }
  ReadLayers(map, out, ctx);
  return true;
}

}  // namespace vel
