#include "platform/video/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/core/resources.h"

namespace vel {
namespace {

struct Store {
  std::map<std::string, std::unique_ptr<Texture>> byPath;
  std::map<std::pair<const void*, int>, std::unique_ptr<Texture>> byOwner;
  std::unique_ptr<Texture> magenta;
};

Store& S() {
  static Store s;
  return s;
}

}  // namespace

Texture::~Texture() {
  if (sdl_) SDL_DestroyTexture(sdl_);
}

void Texture::SetPixels(int w, int h, const uint8_t* rgba, int pitch) {
  width_ = w;
  height_ = h;
  rgba_.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(&rgba_[static_cast<size_t>(y) * w * 4], rgba + static_cast<size_t>(y) * pitch, w * 4);
  ++version_;
}

uint32_t Texture::PixelRgba(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
  if (sdl_ && sdlOwner_ != renderer) {
    SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
  }
  if (!sdl_) {
    sdl_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!sdl_) return nullptr;
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    sdlOwner_ = renderer;
    uploadedVersion_ = ~0ull;
  }
  if (uploadedVersion_ != version_) {
    SDL_UpdateTexture(sdl_, nullptr, rgba_.data(), width_ * 4);
    uploadedVersion_ = version_;
  }
  return sdl_;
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
  std::vector<uint8_t> bytes;
  SDL_Surface* loaded = nullptr;
  if (!Resources::ReadBytes(path, bytes)) {
    Log::Warning(path + ": picture not found; drawn as a magenta square");
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded)
      Log::Warning(path + ": not a readable picture (" + std::string(IMG_GetError()) +
                   "); drawn as a magenta square");
  }
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (rgba) {
    SDL_LockSurface(rgba);
    t->SetPixels(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  } else {
    Texture* m = Magenta();
    t->missing_ = true;
    t->SetPixels(m->width_, m->height_, m->rgba_.data(), m->width_ * 4);
  }
  Texture* raw = t.get();
  s.byPath[path] = std::move(t);
  return raw;
}

Texture* TextureCache::FromPixels(const void* owner, int index, int width, int height, const uint8_t* rgba,
                                  uint64_t version) {
  auto& slot = S().byOwner[{owner, index}];
  if (!slot) {
    slot.reset(new Texture());
    slot->name_ = "(pixels)";
    slot->version_ = version - 1;  // differs, so the first call copies
  }
  if (slot->version_ != version || slot->width_ != width || slot->height_ != height) {
    if (width > 0 && height > 0 && rgba) slot->SetPixels(width, height, rgba, width * 4);
    slot->version_ = version;
  }
  return slot.get();
}

void TextureCache::Forget(const void* owner) {
  auto& m = S().byOwner;
  for (auto it = m.begin(); it != m.end();) it = it->first.first == owner ? m.erase(it) : std::next(it);
}

void TextureCache::ReleaseUploads() {
  auto drop = [](Texture* t) {
    if (t->sdl_) SDL_DestroyTexture(t->sdl_);
    t->sdl_ = nullptr;
    t->sdlOwner_ = nullptr;
  };
  auto& s = S();
  for (auto& [k, t] : s.byPath) drop(t.get());
  for (auto& [k, t] : s.byOwner) drop(t.get());
  if (s.magenta) drop(s.magenta.get());
}

void TextureCache::Clear() {
  ReleaseUploads();
  S().byPath.clear();
  S().byOwner.clear();
}

}  // namespace vel
