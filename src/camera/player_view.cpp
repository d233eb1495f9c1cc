/*
 * Computes a bounded goal from the target, the offset and the level, and moves the camera to it.
 * The first frame jumps there; late frames recompute the goal and close part of the gap.
 */
#include "camera/player_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/tiled/tile_map.h"
#include "platform/video/camera.h"

namespace vel {

Vector2 PlayerView::Goal() const {
  Vector3 here = transform()->Position();
  Transform* t = target.Get();
  Vector2 goal = t ? Vector2(t->Position()) + offset : Vector2(here);
  const Camera* cam = GetComponent<Camera>();
  const TileMap* map = level.Get();
  // An empty map has no useful bounds, so the goal stays unbounded.
  if (!cam || !map || map->Width() == 0) return goal;
  Rect r = map->WorldRect();
  float halfH = cam->orthographicSize;
  float halfW = halfH * cam->Aspect();
  // A level narrower than the view is centred instead of bounded.
  goal.x = r.width <= 2 * halfW ? r.x + r.width / 2 : std::clamp(goal.x, r.x + halfW, r.xMax() - halfW);
  if (r.height <= 2 * halfH)
    goal.y = shortLevelAtBottom ? r.y + halfH : r.y + r.height / 2;
  else
    goal.y = std::clamp(goal.y, r.y + halfH, r.yMax() - halfH);
  return goal;
}

void PlayerView::MoveTo(Vector2 p) {
  Vector3 here = transform()->Position();
  transform()->SetPosition({p.x, p.y, here.z});
}

void PlayerView::OnFirstFrame() { MoveTo(Goal()); }

void PlayerView::OnLateFrame() {
  Vector2 goal = Goal();
  if (followSpeed <= 0) {
    MoveTo(goal);
    return;
  }
  Vector2 here(transform()->Position());
  // The exponential makes the catch-up independent of frame rate: at speed 6, a 1/60 s frame
  // covers about 9.5% of the gap.
  float k = 1 - std::exp(-followSpeed * Time::DeltaTime());
  MoveTo(here + (goal - here) * k);
}

}  // namespace vel
