/*
 * Keeps the renderables of each world in a sparse grid and turns what a camera sees into a sorted
 * draw list. Joining or moving only queues a renderable; the queue is worked off when a camera
 * next collects from that world, so bounds are asked once however often something moved. A frame
 * then goes camera by camera through collecting, building and drawing. All state is shared by the
 * whole process and unlocked, so calls must come from one thread.
 */
#include "platform/video/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/draw_plan.h"
#include "platform/video/renderable.h"
#include "platform/video/texture.h"
#include "platform/video/view_mask.h"

namespace vel {
namespace {

constexpr int kBigCells = 256;  // wider renderables (backgrounds) skip the grid

// A renderable sits either in `big` or in a block of cells, or in neither while it waits in
// `pending` for its first binning or has unusable bounds. `count` covers them all, and the index
// is dropped when it reaches zero.
struct WorldIndex {
  std::unordered_map<uint64_t, std::vector<Renderable*>> cells;
  std::vector<Renderable*> big;
  std::vector<Renderable*> pending;
  std::vector<Renderable*> flushing;  // the moves being binned now
  size_t count = 0;
};

struct State {
  std::map<const void*, WorldIndex> worlds;
  std::vector<ViewMask*> masks;
  uint64_t nextOrder = 1;
  uint64_t stamp = 1;
};

State& S() {
  static State s;
  return s;
}

// The casts to 32 bits keep a negative y out of the half that holds x: without them y = -1 would
// set all the upper bits too.
uint64_t Key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
// Floor, not truncation, so that -0.5 falls in cell -1 and does not share cell 0 with +0.5.
int Cell(float v) { return static_cast<int>(std::floor(v / RenderSystem::kCellSize)); }

// Fills the gap with the last entry, so the order of the list changes; Collect sorts afterwards
// and does not depend on it.
void EraseOne(std::vector<Renderable*>& v, Renderable* r) {
  auto it = std::find(v.begin(), v.end(), r);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}

// Works from the cell range stored by Bin, as the bounds may have changed since. The reset range 0
// to -1 is empty, so a renderable that was never binned passes through untouched.
void Unbin(WorldIndex& w, Renderable* r) {
  if (r->inBigList) EraseOne(w.big, r);
  for (int x = r->gridX0; x <= r->gridX1; ++x)
    for (int y = r->gridY0; y <= r->gridY1; ++y) {
      auto it = w.cells.find(Key(x, y));
      if (it == w.cells.end()) continue;
      EraseOne(it->second, r);
      if (it->second.empty()) w.cells.erase(it);
    }
  r->inBigList = false;
  r->gridX0 = r->gridY0 = 0;
  r->gridX1 = r->gridY1 = -1;
}

void Bin(WorldIndex& w, Renderable* r) {
  Rect b = r->WorldBounds();
  // Collect culls against this stored copy, so cells and culling agree even if the bounds change
  // before the next flush.
  r->binnedBounds = b;
  if (!(b.width >= 0 && b.height >= 0 && std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) &&
        std::isfinite(b.height)))
    return;  // nothing sensible to show
  int x0 = Cell(b.x), x1 = Cell(b.xMax()), y0 = Cell(b.y), y1 = Cell(b.yMax());
  // Both end cells count: 128 by 128 units from the origin touch 17 by 17 = 289 cells and go to
  // the big list, 120 by 120 touch 256 and stay in the grid. The product is taken in double so
  // that it cannot overflow an int.
  if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > kBigCells) {
    r->inBigList = true;
    w.big.push_back(r);
    return;
  }
  r->gridX0 = x0;
  r->gridX1 = x1;
  r->gridY0 = y0;
  r->gridY1 = y1;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) w.cells[Key(x, y)].push_back(r);
}

// Binning asks each renderer for its bounds, and one that lays itself out on that question (a text
// that changed) reports a move while it is binned: that report queues it again for the next flush
// instead of landing in the list being walked, where it would be cleared with the rest and leave the
// renderer marked as queued, so that no later move would ever rebin it.
void Flush(WorldIndex& w) {
  w.flushing.swap(w.pending);
  for (Renderable* r : w.flushing) {
    // Must be cleared before Bin, since Moved ignores a renderable that is still marked as queued.
    r->queuedMove = false;
    Unbin(w, r);
    Bin(w, r);
  }
  w.flushing.clear();
}

// Touching edges count as overlap, so bounds of zero width or height can still be seen.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.xMax() && a.xMax() >= b.x && a.y <= b.yMax() && a.yMax() >= b.y;
}

}  // namespace

// Does not ask for the bounds yet; that waits for the next flush.
void RenderSystem::Add(Renderable* r, const void* world) {
  auto& s = S();
  r->worldKey = world;
  r->renderOrder = s.nextOrder++;
  auto& w = s.worlds[world];
  ++w.count;
  r->queuedMove = true;
  w.pending.push_back(r);
}

// Has to run before the renderable is destroyed, because the index holds plain pointers.
void RenderSystem::Remove(Renderable* r) {
  auto& s = S();
  auto it = s.worlds.find(r->worldKey);
  if (it == s.worlds.end()) return;
  WorldIndex& w = it->second;
  if (r->queuedMove) EraseOne(w.pending, r);
  r->queuedMove = false;
  Unbin(w, r);
  if (--w.count == 0) s.worlds.erase(it);
  r->worldKey = nullptr;
}

void RenderSystem::Moved(Renderable* r) {
  // The flag keeps a renderable in `pending` at most once, which is why Remove need erase only one
  // entry.
  if (r->queuedMove || !r->worldKey) return;
  auto it = S().worlds.find(r->worldKey);
  if (it == S().worlds.end()) return;
  r->queuedMove = true;
  it->second.pending.push_back(r);
}

void RenderSystem::AddMask(ViewMask* m) {
  auto& v = S().masks;
  if (std::find(v.begin(), v.end(), m) == v.end()) v.push_back(m);
}

void RenderSystem::RemoveMask(ViewMask* m) {
  auto& v = S().masks;
  v.erase(std::remove(v.begin(), v.end(), m), v.end());
}

size_t RenderSystem::Count() {
  size_t n = 0;
  for (auto& [k, w] : S().worlds) n += w.count;
  return n;
}

void RenderSystem::Collect(const World& world, const Camera& camera, std::vector<Renderable*>& out) {
  out.clear();
  auto& s = S();
  auto it = s.worlds.find(&world);
  if (it == s.worlds.end()) return;
  WorldIndex& w = it->second;
  Flush(w);
  // A renderable spanning several cells is met several times; the fresh stamp lets only the first
  // meeting count.
  uint64_t stamp = ++s.stamp;
  Rect view = camera.ViewRect();
  uint32_t mask = camera.cullingMask;
  auto consider = [&](Renderable* r) {
    if (r->seenStamp == stamp) return;
    r->seenStamp = stamp;
    if (!(mask & (1u << (r->RenderLayer() & 31)))) return;
    if (Overlaps(r->binnedBounds, view)) out.push_back(r);
  };
  for (Renderable* r : w.big) consider(r);
  int x0 = Cell(view.x), x1 = Cell(view.xMax()), y0 = Cell(view.y), y1 = Cell(view.yMax());
  // When the view spans more cells than are occupied, walking the occupied ones is cheaper. A view
  // of 100 by 60 units from the origin would need 13 by 8 = 104 lookups.
  if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(w.cells.size())) {
    for (auto& [k, cell] : w.cells)
      for (Renderable* r : cell) consider(r);
  } else {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) {
        auto c = w.cells.find(Key(x, y));
        if (c != w.cells.end())
          for (Renderable* r : c->second) consider(r);
      }
  }
  // Farther first; equal depths keep the order they joined in.
  std::vector<std::pair<float, Renderable*>> keyed;
  keyed.reserve(out.size());
  // Depths are read once up front, so the comparison sees fixed values and makes no virtual calls.
  for (Renderable* r : out) keyed.push_back({r->SortDepth(), r});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second->renderOrder < b.second->renderOrder;
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
}

void RenderSystem::Build(const World& world, const Camera& camera, int pixelWidth, int pixelHeight,
                         DrawList& list) {
  static std::vector<Renderable*> visible;
  Collect(world, camera, visible);
  Rect view = camera.ViewRect();
  list.Begin(view, pixelWidth, pixelHeight);
  std::vector<MaskRect> masks;
  // Masks of all worlds share one list, hence the test for the world.
  for (ViewMask* m : S().masks)
    if (m->world() == &world && m->IsActiveAndEnabled()) {
      Rect r = m->WorldRect();
      if (Overlaps(r, view)) masks.push_back({r, m->MaskDepth()});
    }
  list.SetMasks(std::move(masks));
  for (Renderable* r : visible) {
    list.SetDepth(r->SortDepth());
    list.SetMasked(!r->Backdrop());
    r->Draw(list);
  }
}

RenderStats RenderSystem::Render(const World& world, SDL_Renderer* renderer) {
  RenderStats stats;
  if (!renderer) return stats;
  TextureCache::NextFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<Camera*> cams;
  for (Camera* c : Camera::All())
    if (c->world() == &world && c->IsActiveAndEnabled()) cams.push_back(c);
  // Lower depth draws first; the stable sort keeps cameras of equal depth in the order of
  // Camera::All().
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  static DrawList list;
  static DrawPlan plan;
  // Each camera's list is drawn before the next one is built: building may change a picture that
  // the lists before drew from (a page of glyphs gives a slot to another glyph).
  for (Camera* c : cams) {
    plan.Begin(renderer, PlainDrawing());
    // A camera that does not clear draws over what earlier cameras left.
    if (c->clear) plan.Clear(ToColor32(c->backgroundColor));
    Build(world, *c, w, h, list);
    plan.Add(list);
    stats.hidden += plan.Draw();
    stats.quads += list.QuadCount();
    stats.batches += static_cast<int>(list.Batches().size());
  }
  // With no camera nothing else would clear the target, so it is painted black.
  if (cams.empty()) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  return stats;
}

}  // namespace vel
