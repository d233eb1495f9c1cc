#pragma once
// The floor a frame is measured against: the best plain-SDL drawing of the same pictures. Every quad
// of the built lists that is an upright rectangle becomes one rectangle copy from the same texture
// (unblended where the picture is opaque there), worked out before the timing; the rest go as
// triangles.
#include <SDL.h>

#include <vector>

#include "platform/video/draw_list.h"

namespace vel::bench {

class Floor {
 public:
  // Appends one camera's list (drawn after the lists added before it). `prescaled`: scaled pictures
  // are copied one to one from copies scaled before the timing (the software renderer scales every
  // pixel of a scaled copy each time, and blends scaled copies on its slowest path).
  void Add(const DrawList& list, SDL_Renderer* renderer, bool prescaled = false);
  // Clears to `clear` and draws everything added, then flushes.
  void Draw(SDL_Renderer* renderer, SDL_Color clear) const;
  int Copies() const { return copies_; }
  int Triangles() const { return triangles_; }

 private:
  struct Item {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect src{}, dst{};
    int firstIndex = -1;  // >= 0: six indices into the geometry instead of a copy
  };
  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int copies_ = 0, triangles_ = 0;
};

}  // namespace vel::bench
