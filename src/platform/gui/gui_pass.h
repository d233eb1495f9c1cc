#pragma once
#include <memory>
// The GUI pass: after the scene is drawn, every active component's OnGui runs, and what it drew is
// rendered into the same SDL renderer (a window's or the headless offscreen one). Pointer input comes
// from vel::Input (the mouse, which also stands for the first touch), so replays can press GUI buttons.
struct SDL_Renderer;
struct ImGuiContext;
struct ImFont;

namespace vel {

class World;

class GuiPass {
 public:
  // Hooks the pass on the world's render phase. Attach it after the scene renderer's own hook,
  // so the GUI draws on top.
  GuiPass(World& world, SDL_Renderer* renderer);
  ~GuiPass();
  // A pass on the video layer's renderer; null while no picture is open.
  static std::unique_ptr<GuiPass> ForVideo(World& world);
  GuiPass(const GuiPass&) = delete;
  GuiPass& operator=(const GuiPass&) = delete;

  // One pass by hand (the hook calls it): OnGui of every active component, then rendering.
  void Run();
  // Vertices the last pass drew (0 when nothing was drawn).
  int LastVertexCount() const { return lastVertices_; }

 private:
  World& world_;
  SDL_Renderer* renderer_;
  int rendererListener_ = 0;  // ForVideo's: follows the video's renderer when it is replaced
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  float fontBaseSize_ = 13;
  int hook_ = 0;
  int lastVertices_ = 0;
  bool releasePending_ = false;
};

}  // namespace vel
