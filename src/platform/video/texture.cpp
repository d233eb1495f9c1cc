#include "platform/video/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/video/png_into.h"
#include "platform/video/tint_blend.h"

namespace vel {
namespace {

// Pictures and their copies come and go in blocks of megabytes. By default the C library raises the
// size it hands straight to the system each time such a block is freed, so later ones stay in the
// heap once freed and the process never shrinks back; a fixed threshold gives them back at once.
[[maybe_unused]] const bool bigBlocksGoBack = [] {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  return true;
}();

struct Store {
  // Textures are held by unique_ptr, so the raw pointers given out survive the insertion of other
  // entries.
  std::map<std::string, std::unique_ptr<Texture>> byPath;
  std::map<std::pair<const void*, int>, std::unique_ptr<Texture>> byOwner;
  std::unique_ptr<Texture> magenta;
};

Store& S() {
  static Store s;
  return s;
}

uint64_t frameStamp = 1;

// A picture of more texels than this is refused: its pixels alone (64 MB) would take much of a
// phone's memory. The game's largest sheet is 2048 x 2048.
constexpr int64_t kMaxPictureTexels = 4096 * 4096;

std::string TooLarge(int64_t w, int64_t h) {
  return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " texels, more than the " +
         std::to_string(kMaxPictureTexels) + " a picture may have";
}

// The size a PNG's header gives, read before anything is decoded; false for bytes that are no PNG.
bool PngSize(const std::vector<uint8_t>& bytes, int64_t& w, int64_t& h) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      std::memcmp(&bytes[12], "IHDR", 4) != 0)
    return false;
  auto be32 = [&](size_t at) {
    return int64_t(bytes[at]) << 24 | int64_t(bytes[at + 1]) << 16 | int64_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
  };
  w = be32(16);
  h = be32(20);
  return true;
}

// The picture file `path` as RGBA rows; false with the reason in `why`.
bool DecodePicture(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h, std::string& why) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(path, bytes)) {
    why = "picture " + Resources::LastReadFailure();
    return false;
  }
  if (int64_t pw = 0, ph = 0; PngSize(bytes, pw, ph) && pw * ph > kMaxPictureTexels) {
    why = TooLarge(pw, ph);  // refused before its pixels are decoded
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    why = "not a readable picture (" + std::string(IMG_GetError()) + ")";
    return false;
  }
  if (int64_t(loaded->w) * loaded->h > kMaxPictureTexels) {
    why = TooLarge(loaded->w, loaded->h);
    SDL_FreeSurface(loaded);
    return false;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    why = "not a readable picture (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  w = converted->w;
  h = converted->h;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(converted);
  for (int y = 0; y < h; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * w * 4],
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace

Texture::~Texture() {
  if (sdl_) SDL_DestroyTexture(sdl_);
  if (mirrored_) SDL_DestroyTexture(mirrored_);
  DropScaled(true);
}

void Texture::SetPixels(int w, int h, const uint8_t* rgba, int pitch) {
  width_ = w;
  height_ = h;
  rgba_.resize(static_cast<size_t>(w) * h * 4);
  // Source rows may be padded to `pitch` bytes while rgba_ is packed tightly, so the rows are
  // copied one at a time.
  for (int y = 0; y < h; ++y)
    std::memcpy(&rgba_[static_cast<size_t>(y) * w * 4], rgba + static_cast<size_t>(y) * pitch, w * 4);
  // The new version marks the uploaded copies and the table used by Opaque as out of date.
  ++version_;
}

void Texture::SetCoverage(int w, int h, const uint8_t* coverage) {
  width_ = w;
  height_ = h;
  rgba_.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    uint8_t* p = &rgba_[i * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = coverage[i];
  }
  ++version_;
}

uint32_t Texture::PixelRgba(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  std::vector<uint8_t> scratch;
  const uint8_t* p = Row(y, scratch) + static_cast<size_t>(x) * 4;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Texture::BuildOpacity() const {
  rows_.Begin(width_, height_);
  std::vector<uint8_t> scratch;
  for (int py = 0; py < height_; ++py) rows_.AddRow(Row(py, scratch) + 3, 4);
  rows_.ShrinkToFit();
  opacityVersion_ = version_;
}

const AlphaRows& Texture::Rows() const {
  if (opacityVersion_ != version_) BuildOpacity();
  return rows_;
}

bool Texture::Opaque(int x, int y, int w, int h) const {
  if (opacityVersion_ != version_) BuildOpacity();
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x1 <= x0 || y1 <= y0) return false;
  for (int py = y0; py < y1; ++py)
    if (!rows_.Opaque(py, x0, x1)) return false;
  return true;
}

namespace {

// The offscreen target's own format (and the usual one of windows): copies from pictures in it need
// no conversion of every pixel, and blending takes SDL's fastest loops.
constexpr uint32_t kUploadFormat = SDL_PIXELFORMAT_ARGB8888;

// A renderer-side copy of the RGBA rows `rowAt(y)` gives (made or remade when missing, of another
// renderer or out of date).
template <class RowAt>
SDL_Texture* UploadRows(SDL_Renderer* renderer, int w, int h, RowAt rowAt, SDL_Texture*& tex,
                        SDL_Renderer*& owner, uint64_t& uploaded, uint64_t version,
                        int access = SDL_TEXTUREACCESS_STATIC) {
  if (!renderer || w <= 0 || h <= 0) return nullptr;
  if (tex && owner != renderer) {
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  if (!tex) {
    tex = SDL_CreateTexture(renderer, kUploadFormat, access, w, h);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    owner = renderer;
    uploaded = ~0ull;
  }
  if (uploaded != version) {
    // A band of rows at a time: no second whole picture is held, not even for a moment.
    constexpr int kBandBytes = 256 * 1024;
    const int band = std::max(1, std::min(h, kBandBytes / (w * 4)));
    std::vector<uint8_t> converted(static_cast<size_t>(w) * band * 4);
    for (int y = 0; y < h; y += band) {
      const int rows = std::min(band, h - y);
      for (int r = 0; r < rows; ++r)
        SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_RGBA32, rowAt(y + r), w * 4, kUploadFormat,
                          &converted[static_cast<size_t>(r) * w * 4], w * 4);
      const SDL_Rect part{0, y, w, rows};
      SDL_UpdateTexture(tex, &part, converted.data(), w * 4);
    }
    uploaded = version;
  }
  return tex;
}

SDL_Texture* UploadPixels(SDL_Renderer* renderer, int w, int h, const uint8_t* rgba, SDL_Texture*& tex,
                          SDL_Renderer*& owner, uint64_t& uploaded, uint64_t version,
                          int access = SDL_TEXTUREACCESS_STATIC) {
  auto rowAt = [&](int y) { return rgba + static_cast<size_t>(y) * w * 4; };
  return UploadRows(renderer, w, h, rowAt, tex, owner, uploaded, version, access);
}

}  // namespace

void Texture::Restore() const {
  int w = 0, h = 0;
  std::string why;
  if (!DecodePicture(name_, rgba_, w, h, why) || w != width_ || h != height_) {
    // The file changed or went away since it was read first: the picture stays, see-through.
    Log::Warning(name_ + ": cannot be read again (" + (why.empty() ? "its size changed" : why) +
                 "); drawn see-through");
    rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  }
}

bool Texture::CanLetGo() const { return fromFile_ && !missing_ && (sdl_ || mirrored_ || !rgba_.empty()); }

void Texture::LetGo() {
  if (opacityVersion_ != version_) BuildOpacity();  // answered without the pixels meanwhile
  if (sdl_) SDL_DestroyTexture(sdl_);
  if (mirrored_) SDL_DestroyTexture(mirrored_);
  sdl_ = mirrored_ = nullptr;
  sdlOwner_ = mirroredOwner_ = nullptr;
  rgba_.clear();
  rgba_.shrink_to_fit();
}

const uint8_t* Texture::Row(int y, std::vector<uint8_t>& scratch) const {
  lastUsed_ = frameStamp;
  if (rgba_.empty() && !sdl_ && fromFile_ && !missing_) Restore();
  if (!rgba_.empty()) return &rgba_[static_cast<size_t>(y) * width_ * 4];
  scratch.assign(static_cast<size_t>(width_) * 4, 0);
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect row{0, y, width_, 1};
  if (sdl_ && SDL_LockTexture(sdl_, &row, &pixels, &pitch) == 0) {
    SDL_ConvertPixels(width_, 1, kUploadFormat, pixels, pitch, SDL_PIXELFORMAT_RGBA32, scratch.data(),
                      width_ * 4);
    SDL_UnlockTexture(sdl_);
  }
  return scratch.data();
}

void Texture::KeepPixelsHere() {
  if (!rgba_.empty() || !sdl_) return;
  std::vector<uint8_t> all(static_cast<size_t>(width_) * height_ * 4), scratch;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&all[static_cast<size_t>(y) * width_ * 4], Row(y, scratch), static_cast<size_t>(width_) * 4);
  rgba_ = std::move(all);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  lastUsed_ = frameStamp;
  if (sdl_ && sdlOwner_ == renderer && uploadedVersion_ == version_) return sdl_;
  KeepPixelsHere();  // another renderer: the pixels come back from the old one's copy first
  // A renderer that draws on the CPU keeps its copy as plain readable pixels: a picture is held there
  // alone (one from a file with its opacity answered first), and read back from there when needed.
  SDL_RendererInfo info;
  const bool single =
      renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  const bool restore = rgba_.empty() && !sdl_ && fromFile_ && !missing_;
  if (restore && single && opacityVersion_ == version_) {
    if (SDL_Texture* tex = RestoreInto(renderer)) return tex;
  }
  if (restore) Restore();
  SDL_Texture* tex = UploadPixels(renderer, width_, height_, rgba_.data(), sdl_, sdlOwner_, uploadedVersion_,
                                  version_, single ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC);
  if (tex && single) {
    if (fromFile_ && opacityVersion_ != version_) BuildOpacity();
    rgba_.clear();
    rgba_.shrink_to_fit();
  }
  return tex;
}

SDL_Texture* Texture::RestoreInto(SDL_Renderer* renderer) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadBytes(name_, bytes)) return nullptr;
  // The picture counts against the scaled copies' budget as it comes back: copies not drawn in this
  // frame (a level behind a screen that hides it) make room first.
  TextureCache::MakeRoomSince(renderer, int64_t(width_) * height_ * 4, frameStamp);
  SDL_Texture* tex = SDL_CreateTexture(renderer, kUploadFormat, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  std::string why;
  bool decoded = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
  if (decoded) {
    decoded = DecodePngInto(bytes, width_, height_, pixels, pitch, why);
    SDL_UnlockTexture(tex);
  }
  if (!decoded) {  // the slower way tells what is wrong
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  sdl_ = tex;
  sdlOwner_ = renderer;
  uploadedVersion_ = version_;
  return tex;
}

SDL_Texture* Texture::UploadMirrored(SDL_Renderer* renderer) {
  lastUsed_ = frameStamp;
  if (mirrored_ && mirroredOwner_ == renderer && mirroredVersion_ == version_) return mirrored_;
  std::vector<uint8_t> flipped(static_cast<size_t>(width_) * 4), scratch;
  auto rowAt = [&](int y) {
    const uint8_t* from = Row(y, scratch);
    for (int x = 0; x < width_; ++x)
      std::memcpy(&flipped[static_cast<size_t>(width_ - 1 - x) * 4], from + x * 4, 4);
    return static_cast<const uint8_t*>(flipped.data());
  };
  return UploadRows(renderer, width_, height_, rowAt, mirrored_, mirroredOwner_, mirroredVersion_, version_);
}

namespace {

// Scaled copies live this many frames unused; a picture larger than this is scaled while drawn.
constexpr uint64_t kScaledFrames = 90;
constexpr int64_t kMaxScaledPixels = 4096 * 4096;
// All scaled copies together stay within this many screens of the target, when the copies drawn in
// the last two frames allow: a new copy first pushes out the longest unused ones.
constexpr int64_t kScaledBudgetScreens = 5;
// A picture from a file of at least this many texels gives up its pixels after this many frames
// undrawn (the title's background while a level plays); reading the largest again takes some tens of
// milliseconds, paid where a screen changes.
constexpr int64_t kLetGoTexels = 1024 * 1024;
constexpr uint64_t kLetGoFrames = 300;
int64_t scaledBytes = 0;  // of every scaled copy alive

int64_t CopyBytes(int width, int height) { return int64_t(width) * height * 4; }
constexpr Color32 kUntinted{255, 255, 255, 255};

}  // namespace

void Texture::DestroyScaled(Scaled& e) {
  if (!e.Made()) return;
  if (e.sdl) SDL_DestroyTexture(e.sdl);
  e.sdl = nullptr;
  e.pixels.clear();
  e.pixels.shrink_to_fit();
  scaledBytes -= CopyBytes(e.width, e.height);
}

int64_t TextureCache::ScaledBytes() { return scaledBytes; }

void TextureCache::MakeRoomForScaled(SDL_Renderer* renderer, int64_t bytes) {
  MakeRoomSince(renderer, bytes, frameStamp - 1);
}

void TextureCache::MakeRoomSince(SDL_Renderer* renderer, int64_t bytes, uint64_t keepSince) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  const int64_t budget = kScaledBudgetScreens * CopyBytes(w, h);
  auto& s = S();
  while (scaledBytes + bytes > budget) {
    Texture* oldestTexture = nullptr;
    Texture::Scaled* oldest = nullptr;
    auto look = [&](Texture* t) {
      for (Texture::Scaled& e : t->scaled_)
        if (e.Made() && e.lastFrame < keepSince && (!oldest || e.lastFrame < oldest->lastFrame)) {
          oldest = &e;
          oldestTexture = t;
        }
    };
    for (auto& [k, t] : s.byPath) look(t.get());
    for (auto& [k, t] : s.byOwner) look(t.get());
    if (!oldest) return;  // everything was drawn just now: the budget gives way
    // The entry stays, so a copy asked for again is made again at once, as it would have been kept.
    oldestTexture->DestroyScaled(*oldest);
    oldest->pushedOut = true;
  }
}

Texture::Scaled* Texture::ScaledEntry(SDL_Renderer* renderer, const PixelRect& source, bool mirrored,
                                      int width, int height, Color32 tint, bool& current) {
  current = false;
  lastUsed_ = frameStamp;
  if (!renderer || width <= 0 || height <= 0 || int64_t(width) * height > kMaxScaledPixels) return nullptr;
  if (source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 || source.x + source.w > width_ ||
      source.y + source.h > height_)
    return nullptr;
  Scaled* entry = nullptr;
  const bool tinted = !(tint == kUntinted);
  for (Scaled& e : scaled_)
    if (e.source == source && e.mirrored == mirrored && e.width == width && e.height == height &&
        e.tint == tint)
      entry = &e;
  if (!entry) {
    // A tint that changes every frame (a fade) asks for a new copy each time: the ones never made
    // for this place and size are let go at once.
    if (tinted)
      scaled_.erase(std::remove_if(scaled_.begin(), scaled_.end(),
                                   [&](const Scaled& e) {
                                     return !e.Made() && !e.pushedOut && e.lastFrame < frameStamp &&
                                            !(e.tint == kUntinted) && e.source == source &&
                                            e.mirrored == mirrored && e.width == width && e.height == height;
                                   }),
                    scaled_.end());
    scaled_.push_back(
        {source, mirrored, width, height, tint, version_, frameStamp, false, nullptr, renderer, {}});
    return nullptr;
  }
  current = entry->Made() && entry->owner == renderer && entry->version == version_;
  const bool seenLastFrame = entry->lastFrame + 1 >= frameStamp || entry->pushedOut;
  entry->lastFrame = frameStamp;
  if (current) return entry;
  if (!seenLastFrame) return nullptr;  // a passing size (a zoom): not worth a copy yet
  DestroyScaled(*entry);
  TextureCache::MakeRoomForScaled(renderer, CopyBytes(width, height));
  return entry;
}

template <class Use>
void Texture::ScaledRows(const PixelRect& source, bool mirrored, int width, int height, Use use) const {
  std::vector<uint8_t> line(static_cast<size_t>(width) * 4);
  std::vector<int> column(static_cast<size_t>(width));
  std::vector<uint8_t> scratch;
  for (int x = 0; x < width; ++x) {
    const int k = source.x + static_cast<int>((int64_t(2 * x + 1) * source.w) / (2 * int64_t(width)));
    column[x] = mirrored ? width_ - 1 - k : k;
  }
  auto rowAt = [&](int y) {
    const int row = source.y + static_cast<int>((int64_t(2 * y + 1) * source.h) / (2 * int64_t(height)));
    const uint8_t* from = Row(row, scratch);
    for (int x = 0; x < width; ++x) std::memcpy(&line[static_cast<size_t>(x) * 4], from + column[x] * 4, 4);
    return static_cast<const uint8_t*>(line.data());
  };
  use(rowAt);
}

SDL_Texture* Texture::UploadScaled(SDL_Renderer* renderer, const PixelRect& source, bool mirrored, int width,
                                   int height) {
  bool current = false;
  Scaled* entry = ScaledEntry(renderer, source, mirrored, width, height, kUntinted, current);
  if (!entry || current) return entry ? entry->sdl : nullptr;
  // Made a row at a time as it goes up: no whole copy on this side, not even for a moment.
  bool made = false;
  ScaledRows(source, mirrored, width, height, [&](auto rowAt) {
    SDL_Renderer* owner = nullptr;
    uint64_t uploaded = ~0ull;
    made = UploadRows(renderer, width, height, rowAt, entry->sdl, owner, uploaded, version_) != nullptr;
  });
  if (!made) return nullptr;
  entry->owner = renderer;
  entry->version = version_;
  entry->pushedOut = false;
  scaledBytes += CopyBytes(width, height);
  return entry->sdl;
}

const uint32_t* Texture::TintedPixels(SDL_Renderer* renderer, const PixelRect& source, bool mirrored,
                                      int width, int height, Color32 tint) {
  bool current = false;
  Scaled* entry = ScaledEntry(renderer, source, mirrored, width, height, tint, current);
  if (!entry || current) return entry ? entry->pixels.data() : nullptr;
  entry->pixels.resize(static_cast<size_t>(width) * height);
  ScaledRows(source, mirrored, width, height, [&](auto rowAt) {
    for (int y = 0; y < height; ++y) {
      const uint8_t* p = rowAt(y);
      uint32_t* out = &entry->pixels[static_cast<size_t>(y) * width];
      for (int x = 0; x < width; ++x, p += 4) out[x] = TintedTexel(p[0], p[1], p[2], p[3], tint);
    }
  });
  entry->owner = renderer;
  entry->version = version_;
  entry->pushedOut = false;
  scaledBytes += CopyBytes(width, height);
  return entry->pixels.data();
}

void Texture::DropScaled(bool all) {
  auto gone = [&](Scaled& e) {
    if (!all && e.lastFrame + kScaledFrames >= frameStamp) return false;
    DestroyScaled(e);
    return true;
  };
  scaled_.erase(std::remove_if(scaled_.begin(), scaled_.end(), gone), scaled_.end());
}

void TextureCache::NextFrame() {
  ++frameStamp;
  if (frameStamp % 16) return;  // a look every few frames is enough
  auto& s = S();
  for (auto& [k, t] : s.byPath) {
    t->DropScaled(false);
    if (int64_t(t->width_) * t->height_ >= kLetGoTexels && t->lastUsed_ + kLetGoFrames < frameStamp &&
        t->CanLetGo())
      t->LetGo();
  }
  for (auto& [k, t] : s.byOwner) t->DropScaled(false);
}

Texture* TextureCache::Magenta() {
  auto& s = S();
  if (!s.magenta) {
    s.magenta.reset(new Texture());
    s.magenta->name_ = "(missing picture)";
    s.magenta->missing_ = true;
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = 255;
      px[i + 1] = 0;
      px[i + 2] = 255;
      px[i + 3] = 255;
    }
    s.magenta->SetPixels(16, 16, px.data(), 16 * 4);
  }
  return s.magenta.get();
}

Texture* TextureCache::Load(const std::string& path) {
  auto& s = S();
  if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second.get();
  std::unique_ptr<Texture> t(new Texture());
  t->name_ = path;
  t->fromFile_ = true;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string why;
  if (DecodePicture(path, rgba, w, h, why)) {
    t->width_ = w;
    t->height_ = h;
    t->rgba_ = std::move(rgba);
    ++t->version_;
  } else {
    Log::Warning(path + ": " + why + "; drawn as a magenta square");
    Texture* m = Magenta();
    t->missing_ = true;
    t->SetPixels(m->width_, m->height_, m->rgba_.data(), m->width_ * 4);
  }
  Texture* raw = t.get();
  s.byPath[path] = std::move(t);
  return raw;
}

template <class RowAt, class Fill>
Texture* TextureCache::Fed(const void* owner, int index, const char* name, int width, int height, bool given,
                           uint64_t version, RowAt rowAt, Fill fill) {
  auto& slot = S().byOwner[{owner, index}];
  if (!slot) {
    slot.reset(new Texture());
    slot->name_ = name;
    slot->version_ = version - 1;  // differs, so the first call copies
  }
  if (slot->version_ != version || slot->width_ != width || slot->height_ != height) {
    if (slot->sdl_ && slot->rgba_.empty() && slot->width_ == width && slot->height_ == height && given) {
      // Held by a CPU renderer's copy alone: the new pixels go straight there.
      uint64_t uploaded = ~0ull;
      UploadRows(slot->sdlOwner_, width, height, rowAt, slot->sdl_, slot->sdlOwner_, uploaded, version,
                 SDL_TEXTUREACCESS_STREAMING);
      slot->uploadedVersion_ = version;
    } else if (width > 0 && height > 0 && given) {
      fill(*slot);
    }
    slot->version_ = version;
  }
  return slot.get();
}

Texture* TextureCache::FromPixels(const void* owner, int index, int width, int height, const uint8_t* rgba,
                                  uint64_t version) {
  auto rowAt = [&](int y) { return rgba + static_cast<size_t>(y) * width * 4; };
  return Fed(owner, index, "(pixels)", width, height, rgba != nullptr, version, rowAt,
             [&](Texture& t) { t.SetPixels(width, height, rgba, width * 4); });
}

Texture* TextureCache::FromCoverage(const void* owner, int index, int width, int height,
                                    const uint8_t* coverage, uint64_t version) {
  // A row made white at a time, for a CPU renderer's copy.
  std::vector<uint8_t> line;
  auto rowAt = [&](int y) {
    line.resize(static_cast<size_t>(width) * 4, 255);
    const uint8_t* from = coverage + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) line[static_cast<size_t>(x) * 4 + 3] = from[x];
    return static_cast<const uint8_t*>(line.data());
  };
  return Fed(owner, index, "(coverage)", width, height, coverage != nullptr, version, rowAt,
             [&](Texture& t) { t.SetCoverage(width, height, coverage); });
}

// To be called before the owner goes away: the key is its address, and a later object at the same
// address would find the old textures. Pointers from FromPixels for this owner end here.
void TextureCache::Forget(const void* owner) {
  auto& m = S().byOwner;
  for (auto it = m.begin(); it != m.end();) it = it->first.first == owner ? m.erase(it) : std::next(it);
}

void TextureCache::ReleaseUploads() {
  auto drop = [](Texture* t) {
    // A picture the renderer's copy held alone is read from its file again when next drawn.
    if (t->CanLetGo() && t->rgba_.empty()) t->LetGo();
    t->KeepPixelsHere();
    if (t->sdl_) SDL_DestroyTexture(t->sdl_);
    if (t->mirrored_) SDL_DestroyTexture(t->mirrored_);
    t->sdl_ = t->mirrored_ = nullptr;
    t->sdlOwner_ = t->mirroredOwner_ = nullptr;
    t->DropScaled(true);
  };
  auto& s = S();
  for (auto& [k, t] : s.byPath) drop(t.get());
  for (auto& [k, t] : s.byOwner) drop(t.get());
  if (s.magenta) drop(s.magenta.get());
}

// Ends the pointers from Load and FromPixels, including those held in SpriteCollection::texture.
// The placeholder loses only its uploads and remains valid.
void TextureCache::Clear() {
  ReleaseUploads();
  S().byPath.clear();
  S().byOwner.clear();
}

}  // namespace vel
