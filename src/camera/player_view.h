#pragma once
// Keeps the player in view: the camera follows its target's x and y each late frame (smoothly, and
// at once on the first frame), staying inside the level's rectangle when one is given. The full
// follow camera with its HUD layout builds on this later.
#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/tiled/tile_map.h"

namespace vel {

class PlayerView : public Component {
 public:
  Ref<Transform> target;
  Ref<TileMap> level;          // optional bounds
  Vector2 offset{0.0f, 1.5f};  // look a little above the player
  float followSpeed = 6;       // 1/s: how quickly the view catches up; 0 = at once
  // A level lower than the view sits on the view's bottom edge (sky above it) instead of in the middle.
  bool shortLevelAtBottom = false;

  static void Fields(FieldTable<PlayerView>& t) {
    t.Add("target", &PlayerView::target);
    t.Add("level", &PlayerView::level);
    t.Add("offset", &PlayerView::offset);
    t.Add("followSpeed", &PlayerView::followSpeed);
    t.Add("shortLevelAtBottom", &PlayerView::shortLevelAtBottom);
  }

  void OnFirstFrame() override;
  void OnLateFrame() override;
  // Where the camera wants to be now (bounded by the level).
  Vector2 Goal() const;

 private:
  void MoveTo(Vector2 p);
};

}  // namespace vel
