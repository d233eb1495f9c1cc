#pragma once
// Pictures the renderer draws from: loaded from a resource PNG, or made from an RGBA buffer that its
// owner changes (glyph pages). Pixels live on the CPU side until the first draw uploads them, so
// atlases and maps load before any window exists. A picture that cannot be read is a magenta square.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/video/alpha_rows.h"
#include "platform/video/pixel_rect.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vel {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // True for the magenta placeholder of a picture that could not be loaded.
  bool Missing() const { return missing_; }
  // RGBA of one pixel (x right, y down from the top-left); for tests and tools.
  uint32_t PixelRgba(int x, int y) const;
  // Whether the pixels are held now, here or in a renderer's copy (a large picture from a file gives
  // them up while it is not drawn); for tests and measurements.
  bool HoldsPixels() const { return !rgba_.empty() || sdl_; }

  // True when every pixel of the rectangle (x right, y down, clipped to the picture) is fully
  // opaque, so it can be copied without blending. Answered from a table built once per change.
  bool Opaque(int x, int y, int w, int h) const;
  // Row by row, where the picture's see-through and shown texels lie (from the same table).
  const AlphaRows& Rows() const;
  // True for a picture loaded from a file (its pixels never change).
  bool FromFile() const { return fromFile_; }

  // Internal: the renderer's copy, uploaded again when the pixels changed.
  SDL_Texture* Upload(SDL_Renderer* renderer);
  // Internal: the same picture mirrored left to right, made on first use (flipped sprites are
  // copied from it as plain rectangles).
  SDL_Texture* UploadMirrored(SDL_Renderer* renderer);
  // Internal: the texels `source` (counted in the mirrored picture when `mirrored`) scaled to
  // width × height by the nearest texel, for renderers that scale every pixel on the CPU. Made
  // once the same size has been asked for in two frames in a row (null until then, when the size
  // is out of reason, or when it cannot be made); dropped after some frames unused.
  SDL_Texture* UploadScaled(SDL_Renderer* renderer, const PixelRect& source, bool mirrored, int width,
                            int height);
  // Internal: the same texels, scaled the same way, with `tint` multiplied in and each colour then
  // by its alpha, as SDL works out a tinted texel before it blends it (tint_blend.h): width × height
  // pixels, rows top to bottom, for BlendTinted. Made and dropped as the scaled copies are.
  const uint32_t* TintedPixels(SDL_Renderer* renderer, const PixelRect& source, bool mirrored, int width,
                               int height, Color32 tint);

 private:
  friend class TextureCache;
  Texture() = default;
  void SetPixels(int w, int h, const uint8_t* rgba, int pitch);
  // White pixels with `coverage` (a byte each, rows of w) as their alpha.
  void SetCoverage(int w, int h, const uint8_t* coverage);
  // Row y of the picture as RGBA: from its own pixels, or read back from the renderer's copy when
  // that holds them alone (into `scratch`).
  const uint8_t* Row(int y, std::vector<uint8_t>& scratch) const;
  // The pixels held here again (the renderer's copy is about to go).
  void KeepPixelsHere();
  // A picture from a file that holds no pixels now: they are read from the file again, or for a CPU
  // renderer, straight into its copy (null when that cannot be done).
  void Restore() const;
  SDL_Texture* RestoreInto(SDL_Renderer* renderer);
  // A picture from a file gives up its pixels and their renderer copies (the file has them).
  bool CanLetGo() const;
  void LetGo();

  std::string name_;
  int width_ = 0, height_ = 0;
  bool missing_ = false;
  // width × height × 4, rows top to bottom; empty while a CPU renderer's copy holds them alone, or
  // while a picture from a file holds none (Restore)
  mutable std::vector<uint8_t> rgba_;
  bool fromFile_ = false;
  mutable uint64_t lastUsed_ = 0;  // the frame the pixels or a copy of them were last asked for
  uint64_t version_ = 0;
  uint64_t uploadedVersion_ = ~0ull;
  SDL_Texture* sdl_ = nullptr;
  SDL_Renderer* sdlOwner_ = nullptr;
  SDL_Texture* mirrored_ = nullptr;
  SDL_Renderer* mirroredOwner_ = nullptr;
  uint64_t mirroredVersion_ = ~0ull;
  struct Scaled {
    PixelRect source;
    bool mirrored = false;
    int width = 0, height = 0;
    Color32 tint{255, 255, 255, 255};
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    bool pushedOut = false;  // freed for the budget: made again at once when asked for
    SDL_Texture* sdl = nullptr;
    SDL_Renderer* owner = nullptr;
    std::vector<uint32_t> pixels;  // a tinted copy's, on this side
    bool Made() const { return sdl || !pixels.empty(); }
  };
  // The entry of a scaled copy, made empty and ready to be filled (`current` false) or ready
  // (`current` true); null while the copy is not worth making.
  Scaled* ScaledEntry(SDL_Renderer* renderer, const PixelRect& source, bool mirrored, int width, int height,
                      Color32 tint, bool& current);
  // Calls use(rowAt), rowAt(y) giving row y of the scaled copy as RGBA.
  template <class Use>
  void ScaledRows(const PixelRect& source, bool mirrored, int width, int height, Use use) const;
  void DropScaled(bool all);
  void DestroyScaled(Scaled& e);
  std::vector<Scaled> scaled_;
  // Which texels are fully opaque and which fully clear.
  void BuildOpacity() const;
  mutable AlphaRows rows_;
  mutable uint64_t opacityVersion_ = ~0ull;
};

class TextureCache {
 public:
  // A PNG from the resources by path ("Prefabs/SpriteCollections/Hud.png"); kept for the run.
  // Missing or damaged: one warning naming the file, and the magenta placeholder.
  static Texture* Load(const std::string& path);
  // A texture fed from an RGBA buffer (4 bytes a pixel, rows top to bottom) that `owner` keeps;
  // `index` tells several pages of one owner apart. The pixels are copied again only when `version`
  // differs from the last call's.
  static Texture* FromPixels(const void* owner, int index, int width, int height, const uint8_t* rgba,
                             uint64_t version);
  // The same from a buffer of coverage, a byte a pixel: white pixels with the coverage as their alpha
  // (glyph pages), made RGBA only as they are taken, so the owner keeps a quarter of the bytes.
  static Texture* FromCoverage(const void* owner, int index, int width, int height, const uint8_t* coverage,
                               uint64_t version);
  // Drops the textures fed by `owner` (call when it goes away).
  static void Forget(const void* owner);
  // The placeholder itself (a 16 × 16 magenta square).
  static Texture* Magenta();
  // Drops every renderer-side copy (the renderer is going away); pixels stay, or for a picture held in
  // the renderer's copy alone, are read from its file again when next needed.
  static void ReleaseUploads();
  // A frame is about to be drawn: scaled copies not used for a while are dropped, and so are the
  // pixels of large pictures from files not drawn for a while (read from the file again when drawn).
  static void NextFrame();
  // Internal: frees scaled copies, longest unused first, until `bytes` more fit the budget (a few
  // screens of the renderer's target); copies drawn in the last two frames are kept even past it.
  static void MakeRoomForScaled(SDL_Renderer* renderer, int64_t bytes);
  // The same, keeping only copies drawn since frame `keepSince`.
  static void MakeRoomSince(SDL_Renderer* renderer, int64_t bytes, uint64_t keepSince);
  // Bytes of every scaled copy alive (tests, measurements).
  static int64_t ScaledBytes();
  static void Clear();

 private:
  // The texture `owner` feeds as page `index`, brought up to `version`: when a CPU renderer's copy
  // alone holds it, the new rows (`rowAt(y)`, RGBA) go straight there; else `fill(texture)`.
  template <class RowAt, class Fill>
  static Texture* Fed(const void* owner, int index, const char* name, int width, int height, bool given,
                      uint64_t version, RowAt rowAt, Fill fill);
};

}  // namespace vel
