#pragma once
// Anything the drawing pass draws: it knows its world bounds and depth and adds its quads when seen.
// Components derive from Renderer (below), which joins and leaves the pass with its enabled state and
// tells it when it moved; other owners (a tile map's chunks) register plain Renderables.
#include <cstdint>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

class DrawList;

class Renderable {
 public:
  virtual ~Renderable() = default;
  // World-space bounds in x and y; the pass culls by them.
  virtual Rect WorldBounds() = 0;
  // World z: larger is farther from the camera, drawn earlier.
  virtual float SortDepth() = 0;
  // Adds this frame's quads.
  virtual void Draw(DrawList& list) = 0;
  // The layer the camera's culling mask tests (bit per layer).
  virtual int RenderLayer() const { return 0; }
  // A backdrop is drawn as if before every view mask: masks never hide it (a screen's background
  // behind a view whose scrolling content the masks cut).
  virtual bool Backdrop() const { return false; }

  // Bookkeeping of the render system.
  uint64_t renderOrder = 0;  // registration order; breaks ties of equal depth
  uint64_t seenStamp = 0;
  Rect binnedBounds;
  int gridX0 = 0, gridY0 = 0, gridX1 = -1, gridY1 = -1;
  bool inBigList = false;
  bool queuedMove = false;
  const void* worldKey = nullptr;
};

// Base of the drawing components: colour with alpha, enabled with its object.
class Renderer : public Component, public Renderable {
 public:
  Color color = Color::White();
  bool backdrop = false;  // see Renderable::Backdrop

  static void Fields(FieldTable<Renderer>& t) {
    t.Add("color", &Renderer::color);
    t.Add("backdrop", &Renderer::backdrop);
  }

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  float SortDepth() override;
  int RenderLayer() const override;
  bool Backdrop() const override { return backdrop; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformChanged() override;
  bool ListensToTransform() const override { return true; }

  // Call when the bounds changed for another reason than a move (a new sprite, new dimensions).
  void BoundsChanged();

 private:
  bool registered_ = false;
};

}  // namespace vel
