#pragma once
// A world with a GUI pass drawing into an offscreen software renderer, and a component whose OnGui
// runs a function.
#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gui/gui_pass.h"

namespace vel::testing {

class GuiProbe : public Component {
 public:
  std::function<void()> draw;
  void OnGui() override {
    if (draw) draw();
  }
};

struct GuiFixture {
  static constexpr int kWidth = 400, kHeight = 300;
  GuiFixture() {
    Screen::SetSize(kWidth, kHeight);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    pass = std::make_unique<GuiPass>(world, renderer);
  }
  ~GuiFixture() {
    pass.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // One frame: the surface is cleared to black first, as the scene pass would.
  void Frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    world.Step(1.0f / 60.0f);
    SDL_RenderFlush(renderer);
  }
  // Presses and releases the primary button at a top-left pixel, a frame each.
  void Click(float x, float y) {
    InputEvent e;
    e.position = {x, static_cast<float>(kHeight) - y};
    e.kind = InputEvent::Kind::MouseMove;
    Input::Queue(e);
    Frame();
    e.kind = InputEvent::Kind::MouseDown;
    Input::Queue(e);
    Frame();
    e.kind = InputEvent::Kind::MouseUp;
    Input::Queue(e);
    Frame();
  }
  SDL_Color Pixel(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels inside [x0, x1) x [y0, y1) for which `test` holds.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }
  int CountLit(int x0, int y0, int x1, int y1) const {
    return Count(x0, y0, x1, y1, [](SDL_Color c) { return c.r + c.g + c.b > 60; });
  }

  World world;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<GuiPass> pass;
};

}  // namespace vel::testing
