/*
 * Gives the video tests their surroundings: TempAssets mounts a folder of its own as a resource
 * root, WriteTestAtlas fills it with an image and its JSON description, and CameraWorld registers
 * the components and sets up the camera. Mounts, sprite caches and screen size are shared by the
 * whole process, so a test should hold one TempAssets at a time and write its files before it sets
 * sprites.
 */
#pragma once
// A throw-away resource folder with atlases drawn in code, and a world with an orthographic camera.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/sprite_collection.h"
#include "platform/video/texture.h"

namespace vel::testing {

// A rectangle in image pixels, y down from the top. The colour reads 0xRRGGBBAA, so 0xff0000ff is
// opaque red.
struct Block {
  int x, y, w, h;
  uint32_t rgba;
};

class TempAssets {
 public:
  TempAssets() {
    static int n = 0;
    // The process id and the counter together give each instance a folder of its own.
    dir_ = std::filesystem::temp_directory_path() /
           ("vel-video-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(dir_);
    Resources::Mount(dir_.string());
    // Tests reuse the name "Test", so an atlas cached from an earlier folder must not answer for
    // the new one.
    SpriteCollections::Clear();
    TextureCache::Clear();
  }
  ~TempAssets() {
    // Drops the mounts made by others too, not just the one of this instance.
    Resources::UnmountAll();
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& rel, const std::string& text) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when its path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A PNG of the given size, transparent, with coloured blocks.
  void Png(const std::string& rel, int w, int h, const std::vector<Block>& blocks) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // SDL_FillRect takes a value in the surface's own format; with RGBA8888 a Block's colour can
    // be passed as it is.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, 0);
    for (auto& b : blocks) {
      SDL_Rect r{b.x, b.y, b.w, b.h};
      SDL_FillRect(s, &r, b.rgba);
    }
    IMG_SavePNG(s, p.string().c_str());
    SDL_FreeSurface(s);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// A 64 × 32 atlas "Test": red (0,0) 16×16, green (16,0) 16×16, blue frame (32,0) 32×32 with a white
// centre and 8 px borders, two frames "f0" (red) "f1" (green) in clip "blink".
inline void WriteTestAtlas(TempAssets& a, const std::string& name = "Test") {
  // Blocks are painted in order: the white centre has to come after the blue it covers.
  a.Png("Prefabs/SpriteCollections/" + name + ".png", 64, 32,
        {{0, 0, 16, 16, 0xff0000ff},
         {16, 0, 16, 16, 0x00ff00ff},
         {32, 0, 32, 32, 0x0000ffff},
         {40, 8, 16, 16, 0xffffffff}});
  a.Write("Prefabs/SpriteCollections/" + name + ".json", R"({"name": ")" + name + R"(", "image": ")" + name +
                                                             R"(.png", "pixelsPerUnit": 16,
    "sprites": [
      {"name": "red", "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]},
      {"name": "green", "x": 16, "y": 0, "w": 16, "h": 16, "pivot": [0, 0], "border": [0, 0, 0, 0]},
      {"name": "frame", "x": 32, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5], "border": [8, 8, 8, 8]}],
    "clips": [{"name": "blink", "frames": ["red", "green"], "fps": 10, "wrap": "loop"},
              {"name": "once", "frames": ["red", "green", "frame"], "fps": 10, "wrap": "once"}]})");
}

struct CameraWorld {
  // ortho is half the visible height in units. 64 pixels with 2 show y -2 .. 2, which makes 16
  // pixels a unit.
  explicit CameraWorld(int w = 64, int h = 64, float ortho = 2) {
    RegisterVideoComponents();
    Screen::SetSize(w, h);
    GameObject* go = world.CreateObject("Main Camera");
    go->tag = "MainCamera";
    // The camera looks along +z, so a larger z is farther away.
    go->transform()->SetPosition({0, 0, -50});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = ortho;
    camera->backgroundColor = {0, 0, 0, 1};
  }
  World world;
  Camera* camera = nullptr;
};

}  // namespace vel::testing
