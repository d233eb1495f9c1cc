/*
 * Opens one font file in both FreeType and HarfBuzz, shapes text in font units and rasterises
 * glyphs into an atlas. Load and LoadFromMemory both end in Open, which sets up the handles that
 * the other methods rely on. Shape and Raster each fill a cache on first use and return references
 * into it, so a caller must not keep such a reference past a later call that may empty that cache.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

namespace vel {
namespace {

// Created once and not released here, so faces destroyed during exit still have their library.
// Null when FreeType cannot start, and Open then fails.
FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Ligatures off: one glyph per character keeps the per-character records exact; kerning stays on.
const hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)},
    {HB_TAG('c', 'l', 'i', 'g'), 0, 0, static_cast<unsigned>(-1)},
};

// When this many runs are cached, Shape empties the whole cache and starts again, which bounds the
// memory used by changing texts.
constexpr size_t kMaxShapedRuns = 50000;

}  // namespace

struct FontFace::Handles {
  std::vector<uint8_t> bytes;  // the file itself when it was read into memory; FreeType and HarfBuzz read it
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  hb_buffer_t* buffer = nullptr;
  // Runs before the members are destroyed, so bytes outlives the handles that read from it. The
  // null checks serve an Open that stopped halfway.
  ~Handles() {
    if (buffer) hb_buffer_destroy(buffer);
    if (hb) hb_font_destroy(hb);
    if (ft) FT_Done_Face(ft);
  }
};

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int index) {
  if (path.empty()) return nullptr;
  return Open(std::make_unique<Handles>(), path, index);
}

std::shared_ptr<FontFace> FontFace::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                   int index) {
  if (bytes.empty()) return nullptr;
  auto h = std::make_unique<Handles>();
  h->bytes = std::move(bytes);
  return Open(std::move(h), name, index);
}

// Every early return destroys h, which releases whatever was opened so far.
std::shared_ptr<FontFace> FontFace::Open(std::unique_ptr<Handles> h, const std::string& name, int index) {
  FT_Library lib = FreeType();
  if (!lib) return nullptr;
  // Non-empty bytes decide the source; otherwise name is a path on the disk.
  const bool inMemory = !h->bytes.empty();
  const FT_Error opened = inMemory ? FT_New_Memory_Face(lib, h->bytes.data(),
                                                        static_cast<FT_Long>(h->bytes.size()), index, &h->ft)
                                   : FT_New_Face(lib, name.c_str(), index, &h->ft);
  if (opened != 0) {
    h->ft = nullptr;
    return nullptr;
  }
  if (!FT_IS_SCALABLE(h->ft)) return nullptr;
  // HarfBuzz gets a view of the bytes, not a copy, so they must not be changed or resized while
  // the face lives. Moving h later leaves them where they are.
  hb_blob_t* blob = inMemory ? hb_blob_create(reinterpret_cast<const char*>(h->bytes.data()),
                                              static_cast<unsigned>(h->bytes.size()), HB_MEMORY_MODE_READONLY,
                                              nullptr, nullptr)
                             : hb_blob_create_from_file_or_fail(name.c_str());
  if (!blob) return nullptr;
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
  // so only this function's own references are dropped.
  hb_blob_destroy(blob);
  h->hb = hb_font_create(face);
  hb_face_destroy(face);
  int upem = static_cast<int>(h->ft->units_per_EM);
  // With the scale equal to the em, HarfBuzz reports positions in font units, the same unit as
  // FreeType's metrics below.
  hb_font_set_scale(h->hb, upem, upem);
  h->buffer = hb_buffer_create();
  // Keeps a separate cluster for each character, a combining mark included, which Shape needs to
  // credit advances to single UTF-16 units.
  hb_buffer_set_cluster_level(h->buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);

  // The constructor is private, which rules out make_shared.
  std::shared_ptr<FontFace> f(new FontFace());
  f->path_ = name;
  f->unitsPerEm_ = static_cast<float>(upem);
  f->ascender_ = static_cast<float>(h->ft->ascender);
  f->descender_ = static_cast<float>(h->ft->descender);
  // Some fonts state a height smaller than their extent: with height 1000, ascender 900 and
  // descender -300, the line height becomes 1200.
  f->lineHeight_ = std::max(static_cast<float>(h->ft->height), f->ascender_ - f->descender_);
  f->h_ = std::move(h);
  return f;
}

FontFace::~FontFace() = default;

const std::vector<uint8_t>& FontFace::Bytes() const { return h_->bytes; }

std::string FontFace::FamilyName() const { return h_->ft->family_name ? h_->ft->family_name : ""; }
bool FontFace::IsBold() const { return (h_->ft->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool FontFace::IsItalic() const { return (h_->ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

// The reference holds until a later call finds the cache full and clears it; merely adding runs
// does not move the stored ones.
const FontFace::ShapedRun& FontFace::Shape(std::u16string_view run) {
  auto it = shaped_.find(run);
  if (it != shaped_.end()) return it->second;
  if (shaped_.size() >= kMaxShapedRuns) shaped_.clear();

  ShapedRun out;
  out.unitAdvance.assign(run.size(), 0.0f);
  hb_buffer_t* buf = h_->buffer;
  // Clears text and direction but keeps the cluster level set in Open.
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(run.data()), static_cast<int>(run.size()), 0,
                      static_cast<int>(run.size()));
  // Set before the guess, which fills in only what is still unset, here script and language.
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buf);
  hb_shape(h_->hb, buf, kFeatures, 2);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  int lastUnit = -1;
  float penInCluster = 0;
  for (unsigned i = 0; i < count; ++i) {
    int unit = static_cast<int>(info[i].cluster);
    // Clusters index the run, since the text was added from offset 0; anything outside would write
    // past unitAdvance.
    if (unit < 0 || unit >= static_cast<int>(run.size())) continue;
    // Several glyphs may share a unit, and each is placed from that unit's pen. If the first
    // advances 600 and the second has an x_offset of -350, the second gets an xOffset of 250.
    if (unit != lastUnit) penInCluster = 0;
    lastUnit = unit;
    // After shaping, codepoint holds a glyph index, not a character.
    out.glyphs.push_back({info[i].codepoint, unit, penInCluster + static_cast<float>(pos[i].x_offset),
                          static_cast<float>(pos[i].y_offset)});
    out.unitAdvance[unit] += static_cast<float>(pos[i].x_advance);
    penInCluster += static_cast<float>(pos[i].x_advance);
  }
  return shaped_.emplace(std::u16string(run), std::move(out)).first->second;
}

bool FontFace::HasGlyph(char32_t c) const { return GlyphFor(c) != 0; }

uint32_t FontFace::GlyphFor(char32_t c) const {
  hb_codepoint_t g = 0;
  // Glyph 0 is the font's missing-glyph shape, so 0 can stand for "not in this font".
  return hb_font_get_nominal_glyph(h_->hb, c, &g) ? g : 0;
}

float FontFace::GlyphAdvance(uint32_t glyph) const {
  return static_cast<float>(hb_font_get_glyph_h_advance(h_->hb, glyph));
}

FontFace::Ink FontFace::GlyphInk(uint32_t glyph) const {
  hb_glyph_extents_t e{};
  if (!hb_font_get_glyph_extents(h_->hb, glyph, &e)) return {};
  // HarfBuzz gives the top (y_bearing) and a negative height.
  return {static_cast<float>(e.x_bearing), static_cast<float>(e.x_bearing + e.width),
          static_cast<float>(e.y_bearing + e.height), static_cast<float>(e.y_bearing)};
}

const FontFace::RasterGlyph& FontFace::Raster(uint32_t glyph, int pixelSize, bool embolden, bool oblique,
                                              GlyphAtlas& atlas) {
  // Cached slots point into pages of one atlas at one generation. After a Clear or with another
  // atlas they would show wrong pixels, so all of them go.
  if (rasterAtlas_ != &atlas || rasterGeneration_ != atlas.Generation()) {
    raster_.clear();
    rasterAtlas_ = &atlas;
    rasterGeneration_ = atlas.Generation();
  }
  auto& cache = raster_[{pixelSize, embolden, oblique}];
  auto it = cache.find(glyph);
  if (it != cache.end()) return it->second;
  RasterGlyph r;
  FT_Face ft = h_->ft;
  // The size is set on every miss because all pixel sizes share this one FreeType face. A width of
  // 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) == 0 &&
      FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT) == 0) {
    // Both change the loaded glyph's outline, so they must come before rendering.
    if (embolden) FT_GlyphSlot_Embolden(ft->glyph);
    if (oblique) FT_GlyphSlot_Oblique(ft->glyph);
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = ft->glyph->bitmap;
      r.left = ft->glyph->bitmap_left;
      r.top = ft->glyph->bitmap_top;
      // A blank glyph such as a space has an empty bitmap, and Add returns page -1 for it.
      r.slot = atlas.Add(bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.pitch);
    }
  }
  // Failures are cached as well, as a glyph with nothing to draw, and are not tried again until
  // the cache is dropped.
  return cache.emplace(glyph, r).first->second;
}

}  // namespace vel
