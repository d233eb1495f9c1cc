#pragma once
// What renderers hand to the drawing pass: textured quads in world space. The pass sorts renderers
// by depth, then the list turns their quads into screen vertices, cuts away what view masks in front
// hide, and merges neighbouring quads of one texture into one geometry call.
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace vel {

class Texture;

// A world-space rectangle that hides whatever is drawn behind it (at a larger z) inside it.
struct MaskRect {
  Rect rect;
  float z = 0;
};

struct DrawVertex {
  float x, y;  // screen pixels, origin at the top-left (as the renderer wants them)
  Color32 color;
  float u, v;
};

struct DrawBatch {
  Texture* texture = nullptr;
  int firstIndex = 0;
  int indexCount = 0;
};

class DrawList {
 public:
  // The view: world rectangle seen by the camera and the target's size in pixels.
  void Begin(Rect view, int pixelWidth, int pixelHeight);
  // Masks for the coming items; each applies to items behind it.
  void SetMasks(std::vector<MaskRect> masks) { masks_ = std::move(masks); }
  // Depth of the renderer about to add quads (its world z).
  void SetDepth(float z) { depth_ = z; }
  // Whether the masks cut the coming quads (true after Begin; false for a backdrop).
  void SetMasked(bool masked) { masked_ = masked; }

  // One quad: corners in the order bottom-left, top-left, top-right, bottom-right (world units,
  // y up); uv in 0..1 of the texture with v = 0 at its top row.
  void AddQuad(Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color32 color);
  void AddQuad(Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color32 color);

  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }
  int QuadCount() const { return static_cast<int>(indices_.size() / 6); }
  Rect View() const { return view_; }

  // World point to target pixel (origin top-left).
  Vector2 ToPixels(Vector2 world) const;

 private:
  void Emit(Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color32 color);
  void EmitClipped(Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color32 color,
                   size_t mask);

  Rect view_;
  float sx_ = 1, sy_ = 1;
  float pixelHeight_ = 0;
  float depth_ = 0;
  bool masked_ = true;
  std::vector<MaskRect> masks_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
};

inline Color32 ToColor32(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace vel
