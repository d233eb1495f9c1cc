#pragma once
// A thin frame around a text's container, drawn behind the text, so a picture shows whether the
// text stays inside.
#include <cstdint>

#include "platform/base/math.h"
#include "platform/video/renderable.h"

namespace vel {

class ContainerFrame : public Renderer {
 public:
  Rect container;           // world units
  float pixelsPerUnit = 1;  // the frame is one picture pixel wide

  ContainerFrame() { color = {1, 1, 1, 0.35f}; }
  Rect WorldBounds() override;
  void Draw(DrawList& list) override;

 private:
  uint8_t white_[4] = {255, 255, 255, 255};
};

}  // namespace vel
