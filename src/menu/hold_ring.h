#pragma once
// A grown-up's gesture: something that must be held for a while before it acts (Exit, the maker's
// logo). While it is held a ring fills around it; letting go early does nothing and the ring goes.
#include "platform/core/object.h"
#include "platform/video/renderable.h"

namespace vel {

class Transform;

// The ring itself: a faint track and, over it, an arc that grows clockwise from the top as the hold
// goes on. Centred on its object; radii and thickness in the object's units.
class HoldRing : public Renderer {
 public:
  static constexpr int kSegments = 48;
  Vector2 radii{1, 1};
  float thickness = 0.3f;
  float progress = 0;  // 0..1
  Color track{1, 1, 1, 0.25f};

  static void Fields(FieldTable<HoldRing>&) {}

  void SetShape(Vector2 r, float width);
  void SetProgress(float p);
  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
};

// The timing and the ring of one hold. The owner says each frame whether it is still held.
class HoldGesture {
 public:
  static constexpr float kSeconds = 2;

  // A hold begins: the ring goes under `parent`, round a box of `size` centred at `centre` (both in
  // the parent's units), just in front of it.
  void Begin(Transform* parent, Vector3 centre, Vector2 size);
  // One frame of `dt` seconds; true once, in the frame the hold is complete (the ring is then gone).
  bool Frame(bool stillHeld, float dt);
  void Cancel();
  bool Active() const { return active_; }
  float Progress() const { return active_ ? held_ / kSeconds : 0; }

 private:
  Ref<GameObject> ring_;
  float held_ = 0;
  bool active_ = false;
};

}  // namespace vel
