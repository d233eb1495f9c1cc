/*
 * Builds and resizes a progress bar made of two sliced sprites, the frame and the fill.
 * CreateNewObj instantiates the template and calls BuildBar, which finds both sprites and sets
 * their scales; UpdateWidth and SetProgress then work in dimensions before scaling and return
 * early while either sprite is missing. SetProgress keeps the value it applied in iPercentLast,
 * from which UpdateWidth lays out the fill again.
 */
#include "menu/loading_indicator.h"

#include <algorithm>
#include <cmath>

#include "menu/menu_sprites.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr Vector3 kDefaultPlace{0, -2, -2};

}  // namespace

LoadingIndicator* LoadingIndicator::CreateNewObj(Transform* parentTrf, Vector2 size, Vector3 lPos,
                                                 Color indColor, Color brdColor, bool simpleMode) {
  World* world = parentTrf ? parentTrf->gameObject()->world() : World::Current();
  if (!world) return nullptr;
  const std::string path = std::string(kTemplate) + (simpleMode ? kSimpleSuffix : "");
  GameObject* go = world->Instantiate(path, parentTrf);
  if (!go) return nullptr;  // the loader has said which template is missing
  auto* bar = go->AddComponent<LoadingIndicator>();
  bar->BuildBar(size, lPos, indColor, brdColor, simpleMode);
  return bar;
}

void LoadingIndicator::BuildBar(Vector2 size, Vector3 lPos, Color indColor, Color brdColor, bool simple) {
  borderSpr = GetComponent<SlicedSprite>();
  Transform* fillTrf = transform()->Find("Indicator");
  indicatorSpr = fillTrf ? fillTrf->gameObject()->GetComponent<SlicedSprite>() : nullptr;
  SlicedSprite* frame = borderSpr.Get();
  SlicedSprite* fill = indicatorSpr.Get();
  if (!frame || !fill) {
    Log::Warning(
        "LoadingIndicator on \"" + name() +
        "\": the template needs a sliced sprite and a child \"Indicator\" with one; the bar stays empty");
    return;
  }
  frame->SetColor(brdColor);
  fill->SetColor(indColor);
  simpleMode = simple;
  _size = size;
  if (simpleMode) {
    // The fill positions of minus half the width in UpdateWidth and SetProgress rely on this
    // centred frame.
    frame->anchor = SpriteAnchor::MiddleCenter;
    frame->Rebuild();
  }
  const float boundsHeight = MenuSprites::Size(*frame).y;
  // An even scale that brings the template's height to size.y. A frame 2 high and a size of 8 x 1
  // give k = 0.5, and the dimensions set below become 16 x 2, shown as 8 x 1. A height of zero
  // falls back to 1.
  const float k = boundsHeight > 0 && size.y > 0 ? size.y / boundsHeight : 1;
  frame->SetScale({k, k, k});
  MenuSprites::SetSize(*frame, size / k);
  indPerBrdCoef = simpleMode ? 1 : 0.8f;
  fill->SetScale(Vector3(k) * indPerBrdCoef);
  MenuSprites::SetSize(*fill, {size.y / k, size.y / k});
  // An lPos of exactly zero stands for kDefaultPlace. In normal mode x also moves left by half the
  // width, so that the bar is centred on the given point: 8 wide at x = 5 starts at 1.
  const bool atOrigin = lPos == Vector3(0);
  if (simpleMode)
    transform()->SetLocalPosition(atOrigin ? kDefaultPlace : lPos);
  else
    transform()->SetLocalPosition(atOrigin ? Vector3(-size.x / 2, kDefaultPlace.y, kDefaultPlace.z)
                                           : Vector3(lPos.x - size.x / 2, lPos.y, lPos.z));
}

void LoadingIndicator::UpdateWidth(float width) {
  SlicedSprite* frame = borderSpr.Get();
  SlicedSprite* fill = indicatorSpr.Get();
  if (!frame || !fill) return;
  const float s = frame->GetScale().x;
  if (s == 0) return;
  const float d = MenuSprites::Size(*frame).y;
  MenuSprites::SetSize(*frame, {width / s, d});
  _size.x = width;
  MenuSprites::SetSize(*fill, {width / s, d});
  // The fill starts at the frame's left end: -width / 2 in simple mode, where the frame is centred;
  // in normal mode the frame starts at the origin and the fill keeps its authored place.
  if (simpleMode) fill->transform()->SetLocalPosition({-width / 2, 0, -1});
  // Fits the fill to the new frame width at the last value, without animation.
  if (iPercentLast > 0) SetProgress(iPercentLast, false);
}

void LoadingIndicator::SetProgress(float iPercent, bool withAnim) {
  SlicedSprite* fill = indicatorSpr.Get();
  SlicedSprite* frame = borderSpr.Get();
  if (!fill || !frame) return;
  if (!std::isfinite(iPercent)) iPercent = 0;  // a bad value shows an empty bar
  // A newer value replaces a fill animation still running.
  Tweens::Kill(static_cast<Object*>(fill));
  // The size tween belongs to the sprite and the move to its transform, so each needs its own
  // Kill.
  Tweens::Kill(fill->transform());
  Color c = fill->GetColor();
  if (iPercent < 2) {
    c.a = 0;
  } else {
    c.a = 1;
    // So 5 is drawn as 7 and 150 as 100, and iPercentLast keeps the drawn value.
    iPercent = std::clamp(iPercent, 7.0f, 100.0f);
  }
  fill->SetColor(c);
  // Dividing by indPerBrdCoef makes up for the fill's smaller scale: with a frame 10 wide and a
  // coefficient of 0.8, 50 percent gives 6.25, which shows as 5 in the frame's units.
  const float w = iPercent * (MenuSprites::Size(*frame).x / indPerBrdCoef / 100);
  const float h = MenuSprites::Size(*fill).y;
  // The tween calls its lambdas after this method has returned, so they test a Ref each time.
  Ref<SlicedSprite> target(fill);
  if (withAnim) {
    Tweens::To(
        fill, [target] { return target ? MenuSprites::Size(*target.Get()) : Vector2(0); },
        [target](Vector2 v) {
          if (SlicedSprite* f = target.Get()) MenuSprites::SetSize(*f, v);
        },
        Vector2(w, h), kAnimSeconds)
        .SetEase(Ease::InOutSine);
  } else {
    MenuSprites::SetSize(*fill, {w, h});
  }
  if (simpleMode) {
    if (withAnim)
      Tweens::MoveLocalX(fill->transform(), -_size.x / 2, kAnimSeconds).SetEase(Ease::InOutSine);
    else
      fill->transform()->SetLocalPosition({-_size.x / 2, 0, -1});
  }
  iPercentLast = iPercent;
}

void LoadingIndicator::SetProgressInPart(int part, bool withAnim) {
  if (partsCount <= 0) {
    Log::Warning("LoadingIndicator on \"" + name() + "\": parts count " + std::to_string(partsCount) +
                 " is not positive; the progress stays");
    return;
  }
  // With 3 parts, part 1 gives 33 and part 2 gives 66.
  const float v = std::trunc(100.0f / static_cast<float>(partsCount) * static_cast<float>(part));
  SetProgress(v, withAnim);
}

void LoadingIndicator::OnDestroy() {
  // The tweens hang on the fill and its transform, not on this component, so they are stopped here
  // by hand.
  if (SlicedSprite* fill = indicatorSpr.Get()) {
    Tweens::Kill(static_cast<Object*>(fill));
    Tweens::Kill(fill->transform());
  }
}

}  // namespace vel
