#pragma once
// One loaded font file: FreeType face for metrics and rasterising, HarfBuzz font for shaping.
// Shaping works in font units, so a shaped word serves every size; rasterised glyphs are cached per
// pixel size and synthesis flags.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/text/glyph_atlas.h"

namespace vel {

class FontFace {
 public:
  struct ShapedGlyph {
    uint32_t glyph = 0;
    int unit = 0;       // index of the UTF-16 unit (cluster start) the glyph belongs to
    float xOffset = 0;  // from the pen of its unit, font units
    float yOffset = 0;
  };
  struct ShapedRun {
    std::vector<float> unitAdvance;  // per UTF-16 unit of the run, font units, kerning included
    std::vector<ShapedGlyph> glyphs;
  };
  struct RasterGlyph {
    AtlasSlot slot;  // page -1: nothing to draw
    int left = 0;    // bitmap's left edge from the pen, pixels
    int top = 0;     // bitmap's top edge above the baseline, pixels
  };

  // Null when the file cannot be read as a font (no log; the caller knows why it asked).
  static std::shared_ptr<FontFace> Load(const std::string& path, int index = 0);
  // The same from the file's bytes (read through the resources); `name` is what Path() reports.
  static std::shared_ptr<FontFace> LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                  int index = 0);
  ~FontFace();

  const std::string& Path() const { return path_; }
  // The file's bytes when it was loaded from memory (they live as long as the face); empty otherwise.
  const std::vector<uint8_t>& Bytes() const;
  std::string FamilyName() const;
  bool IsBold() const;
  bool IsItalic() const;
  float UnitsPerEm() const { return unitsPerEm_; }
  float Ascender() const { return ascender_; }    // font units
  float Descender() const { return descender_; }  // font units, negative
  float LineHeight() const { return lineHeight_; }

  // Shaped once per distinct run, then cached. The run must hold no line breaks or controls.
  const ShapedRun& Shape(std::u16string_view run);
  bool HasGlyph(char32_t c) const;
  uint32_t GlyphFor(char32_t c) const;
  float GlyphAdvance(uint32_t glyph) const;  // font units
  // Ink box of a glyph in font units, y up from the baseline, without rasterising (all 0 for none).
  struct Ink {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  };
  Ink GlyphInk(uint32_t glyph) const;

  // The glyph rasterised at pixelSize (whole pixels, >= 1) into the atlas on first use.
  const RasterGlyph& Raster(uint32_t glyph, int pixelSize, bool embolden, bool oblique, GlyphAtlas& atlas);
  void ClearRasterCache() { raster_.clear(); }

  // Extra advance per glyph of synthetic emboldening, font units.
  float EmboldenAdvance() const { return unitsPerEm_ / 24.0f; }

 private:
  FontFace() = default;
  struct Handles;
  static std::shared_ptr<FontFace> Open(std::unique_ptr<Handles> h, const std::string& name, int index);
  std::unique_ptr<Handles> h_;
  std::string path_;
  float unitsPerEm_ = 1000, ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  struct RunHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  // Looked up by view, so measuring allocates no key.
  std::unordered_map<std::u16string, ShapedRun, RunHash, std::equal_to<>> shaped_;
  std::map<std::tuple<int, bool, bool>, std::unordered_map<uint32_t, RasterGlyph>> raster_;
  const GlyphAtlas* rasterAtlas_ = nullptr;  // the atlas (and its generation) raster_ refers to
  uint64_t rasterGeneration_ = 0;
};

}  // namespace vel
