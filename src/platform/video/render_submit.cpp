// Handing built draw lists to SDL, through a plan of the frame (draw_plan.h): upright quads as
// rectangle copies (unblended where the picture is opaque there), the rest as triangles, in the
// lists' order, leaving out what later opaque pixels paint over.
#include "platform/video/draw_plan.h"
#include "platform/video/render_system.h"

namespace vel {
namespace {

bool plainDrawing = false;

}  // namespace

void RenderSystem::SetPlainDrawing(bool plain) { plainDrawing = plain; }
bool RenderSystem::PlainDrawing() { return plainDrawing; }

int RenderSystem::Submit(const DrawList& list, SDL_Renderer* renderer) {
  static DrawPlan plan;
  plan.Begin(renderer, plainDrawing);
  plan.Add(list);
  return plan.Draw();
}

}  // namespace vel
