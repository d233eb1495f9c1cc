#pragma once
// Draws one text view through the drawing pass: its glyph quads (effects included) and a thin frame
// around its container, so a picture shows whether the text stays inside.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/video/renderable.h"

namespace vel {

class IBrellinText;

class TextDrawer : public Renderer {
 public:
  IBrellinText* view = nullptr;
  Rect container;             // world units
  Color frameColor{1, 1, 1, 0.35f};
  float pixelsPerUnit = 1;    // picture pixels per world unit, so glyphs are rasterised at their drawn size

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;

 private:
  void DrawFrame(DrawList& list);
  void DrawGlyphs(DrawList& list);
  uint8_t white_[4] = {255, 255, 255, 255};
};

}  // namespace vel
