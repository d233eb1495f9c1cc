#include "friends/bubble_clearance.h"

#include <algorithm>

namespace vel {
namespace {

// A picture has clear margins around the friend: a bubble that hides less than a fifth of it leaves
// the friend in sight.
constexpr float kHiddenShare = 0.2f;

bool Covers(Vector2 at, Vector2 size, const Rect& r) {
  const float w = std::min(at.x + size.x * 0.5f, r.xMax()) - std::max(at.x - size.x * 0.5f, r.x);
  const float h = std::min(at.y + size.y, r.yMax()) - std::max(at.y, r.y);
  return w > 0 && h > 0 && w * h > kHiddenShare * r.width * r.height;
}

}  // namespace

Vector2 ClearOfSpeaker(Vector2 at, Vector2 size, const Rect& speaker, const Rect& view, float gap) {
  if (!(speaker.width > 0 && speaker.height > 0) || !Covers(at, size, speaker)) return at;
  const float above = speaker.yMax() + gap;
  if (above + size.y <= view.yMax()) return {at.x, above};
  const float left = speaker.x - gap - size.x * 0.5f, right = speaker.xMax() + gap + size.x * 0.5f;
  const auto fits = [&](float x) { return x - size.x * 0.5f >= view.x && x + size.x * 0.5f <= view.xMax(); };
  // The other side of the friend first: the one the bubble's middle already leans to.
  const bool leansLeft = at.x <= speaker.x + speaker.width * 0.5f;
  const float order[2] = {leansLeft ? left : right, leansLeft ? right : left};
  for (float x : order)
    if (fits(x)) return {x, at.y};
  return at;
}

}  // namespace vel
