#include "text/text_view_common.h"

#include <algorithm>

#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace vel {

std::string ObjectPathOf(const GameObject* go) { return go ? ObjectPath(go) : std::string("(no object)"); }

Sequence FadeColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                   std::function<void()> done) {
  const Color from = get();
  float elapsed = 0;
  while (elapsed < duration) {
    co_await NextFrame();
    elapsed += Time::DeltaTime();
    const float t = std::min(elapsed / duration, 1.0f);
    const float k = t * (2 - t);
    set({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
         from.a + (to.a - from.a) * k});
  }
  set(to);
  if (done) done();
}

}  // namespace vel
