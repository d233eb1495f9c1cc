/*
 * Play runs one tween on the local x position, a linear yoyo whose loop callback mirrors the
 * sprite and whose completion destroys the object. The duration is drawn once and holds for every
 * leg.
 */
#include "menu/demo_animator.h"

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"

namespace vel {

void DemoAnimator::Play() {
  const float seconds = static_cast<float>(Random::Range(10, 17 + 1));
  // The callbacks hold a Ref, so they do nothing once the component is gone.
  Ref<DemoAnimator> self(this);
  Tweens::MoveLocalX(transform(), -0.53f * MCtrl::ScreenWidth, seconds)
      .SetEase(Ease::Linear)
      .SetLoops(kLegs, LoopType::Yoyo)
      .OnLoop([self] {
        DemoAnimator* me = self.Get();
        if (!me) return;
        if (Sprite* s = me->GetComponent<Sprite>(); s && !dynamic_cast<SlicedSprite*>(s)) {
          Vector3 scale = s->GetScale();
          s->SetScale({-scale.x, scale.y, scale.z});
        }
      })
      .OnComplete([self] {
        if (DemoAnimator* me = self.Get()) Destroy(me->gameObject());
      });
}

}  // namespace vel
