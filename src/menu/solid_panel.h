#pragma once
// A plain rectangle of one colour (its alpha too) centred on its object: the shade behind a screen's
// texts, the bar under the focused control.
#include "platform/video/renderable.h"

namespace vel {

class SolidPanel : public Renderer {
 public:
  Vector2 size{1, 1};  // in the object's units

  static void Fields(FieldTable<SolidPanel>&) {}

  void SetSize(Vector2 s);
  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
};

}  // namespace vel
