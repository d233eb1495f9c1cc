/*
 * Lays out bars on the first frame, one row per entry of kValues, with normal mode on the left and
 * simple mode on the right. Below them a wide bar goes to the endless sequence StepParts, which
 * moves it on once a second.
 */
#include "menu/loading_indicator_demo.h"

#include "menu/loading_indicator.h"
#include "platform/core/transform.h"

namespace vel {
namespace {

constexpr Vector2 kBarSize{8, 1};
constexpr float kRowGap = 1.6f, kColumnX = 5;
constexpr Color kFill{0.35f, 0.85f, 0.45f, 1}, kFrame{1, 1, 1, 1};

}  // namespace

void LoadingIndicatorDemo::OnFirstFrame() {
  float y = 5;
  for (float value : kValues) {
    for (bool simple : {false, true}) {
      const Vector3 at{simple ? kColumnX : -kColumnX, y, 0};
      if (LoadingIndicator* bar =
              LoadingIndicator::CreateNewObj(transform(), kBarSize, at, kFill, kFrame, simple))
        bar->SetProgress(value, false);
    }
    y -= kRowGap;
  }
  if (LoadingIndicator* bar =
          LoadingIndicator::CreateNewObj(transform(), {18, 1}, {0, y, 0}, kFill, kFrame, false)) {
    bar->SetSetPartsCount(parts);
    StartSequence(StepParts(bar));
  }
}

Sequence LoadingIndicatorDemo::StepParts(Ref<LoadingIndicator> bar) {
  // With 3 parts the steps run 0, 1, 2, 3 and back to 0.
  for (int part = 0;; part = (part + 1) % (parts + 1)) {
    if (LoadingIndicator* b = bar.Get()) b->SetProgressInPart(part, true);
    co_await WaitSeconds(1);
  }
}

}  // namespace vel
