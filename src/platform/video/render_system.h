#pragma once
// The drawing pass: renderables by world, binned in a grid of world cells so a camera touches only
// what it sees; masks; and the frame: cull, sort by depth (farther first, registration order for
// equal depth), draw into a DrawList, submit batches.
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/video/draw_list.h"

struct SDL_Renderer;

namespace vel {

class Camera;
class Renderable;
class World;
class ViewMask;

struct RenderStats {
  int visible = 0;
  int quads = 0;
  int batches = 0;
  int hidden = 0;  // quads left out: later opaque copies paint over every pixel of them
};

class RenderSystem {
 public:
  static constexpr float kCellSize = 8.0f;

  static void Add(Renderable* r, const void* world);
  static void Remove(Renderable* r);
  // The renderable's bounds may have changed; it is binned again before the next frame.
  static void Moved(Renderable* r);

  static void AddMask(ViewMask* m);
  static void RemoveMask(ViewMask* m);

  // Collects what `camera` sees of `world`, in drawing order.
  static void Collect(const World& world, const Camera& camera, std::vector<Renderable*>& out);
  // Builds the camera's frame into `list` (pixel size of the target given).
  static void Build(const World& world, const Camera& camera, int pixelWidth, int pixelHeight,
                    DrawList& list);
  // Draws every enabled camera of `world` (by camera depth) into the renderer's current target.
  static RenderStats Render(const World& world, SDL_Renderer* renderer);
  // Submits a built list; returns how many quads it left out because later ones paint opaque texels
  // over every pixel of them.
  static int Submit(const DrawList& list, SDL_Renderer* renderer);
  // Plain drawing: every quad drawn whole as it comes, nothing banded or tinted ahead, and only what
  // lies behind an opaque copy over the whole target left out (the pictures the lean drawing must
  // match; off by default).
  static void SetPlainDrawing(bool plain);
  static bool PlainDrawing();

  static size_t Count();
};

}  // namespace vel
