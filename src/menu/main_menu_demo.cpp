// The title screen's decorations: snowflakes falling from above the screen and the level's characters
// walking across it, all as copies under the menu's child "Demo".
#include <cmath>

#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "menu/demo_animator.h"
#include "menu/look_copy.h"
#include "menu/main_menu.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"
#include "view/scene_helpers.h"

namespace vel {
namespace {

// The second delay counts from the start of the snow, so the parade begins 41 seconds after
// DemoInit.
constexpr float kSnowStartDelay = 1, kFriendsStartDelay = 40;
constexpr float kParadeEvery = 10;
constexpr int kDemoChildLimit = 50;
// Counted in parade passes: at 10 seconds each, the player returns every 200 seconds.
constexpr int kPlayerEvery = 20;

// A random whole number from a to b, both included.
int WholeFromTo(int a, int b) { return Random::Range(a, b + 1); }

}  // namespace

// Finds the decoration objects anew, parks the snowflake template above the screen and restarts
// the sequences. ResizeScene calls it on the title screen, so start positions follow the new
// metrics.
void MainMenu::DemoInit() {
  GameObject* demo = SceneExtension::GetChildByName(gameObject(), "Demo");
  GameObject* toy = demo ? SceneExtension::GetChildByName(demo, "toy") : nullptr;
  if (!demoWarned_ && (!demo || !toy)) {
    demoWarned_ = true;
    Log::Warning(ContentWhere() +
                 (demo ? ": \"Demo\" has no child \"toy\"; no snow falls on the title screen"
                       : ": no child \"Demo\"; the title screen shows no snow and no parade"));
  }
  demoTrf = demo ? demo->transform() : nullptr;
  demoToyTrf = toy ? toy->transform() : nullptr;
  if (Transform* t = demoToyTrf.Get()) {
    float height = 0;
    if (auto* s = toy->GetComponent<SlicedSprite>()) height = s->WorldBounds().height;
    const Vector3 p = t->LocalPosition();
    // Puts the template out of sight above the top edge. With a screen height of 20, a flake
    // height of 1 and padding 0.1, y is 10 + 1 + 0.3 = 11.3.
    t->SetLocalPosition({p.x, 0.5f * MCtrl::ScreenHeight + height + 3 * MCtrl::padding, 0.5f});
  }
  // Stopping first keeps a repeated call from running two snowfalls at once.
  DemoStopAllCo();
  if (gameObject()->ActiveInHierarchy()) DemoCo = StartSequence(DemoIe());
}

void MainMenu::DemoStopAllCo() {
  // DemoIe starts the other two as separate sequences, so each handle is stopped on its own; zero
  // means none is running.
  for (SequenceHandle* h : {&DemoCo, &SnowCo, &FriendsCo}) {
    if (*h) StopSequence(*h);
    *h = 0;
  }
}

void MainMenu::DemoStop() {
  DemoStopAllCo();
  Transform* demo = demoTrf.Get();
  if (!demo) return;
  // The template is kept for the next snowfall. Its copies are named "toy(Clone)", so the exact
  // comparison does not spare them.
  for (Transform* child : demo->Children())
    if (child->gameObject()->name != "toy") Destroy(child->gameObject());
}

Sequence MainMenu::DemoIe() {
  co_await WaitSeconds(kSnowStartDelay);
  SnowCo = StartSequence(SnowIe());
  co_await WaitSeconds(kFriendsStartDelay);
  FriendsCo = StartSequence(FriendsIe());
}

Sequence MainMenu::SnowIe() {
  Transform* toy = demoToyTrf.Get();
  Transform* demo = demoTrf.Get();
  if (!toy || !demo) co_return;
  // Read once: a resize moves the template but also restarts this sequence.
  const Vector3 start = toy->LocalPosition();
  const Vector3 toyAngles = glm::degrees(glm::eulerAngles(toy->LocalRotation()));
  for (;;) {
    // Fetched again after every wait, as the objects may have been destroyed meanwhile.
    toy = demoToyTrf.Get();
    demo = demoTrf.Get();
    if (!toy || !demo) co_return;
    const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight;
    const float x = Random::Range(-0.5f * W, 0.5f * W);
    const int r = WholeFromTo(0, 269);
    GameObject* flake = LookCopy::Make(toy->gameObject(), demo);
    Transform* t = flake->transform();
    t->SetLocalPosition({x, start.y, start.z});
    // Falls to the bottom edge at a steady pace. With a screen height of 20 and a start at 11.3,
    // that is 21.3 units in 13 to 17 seconds, so flakes differ in speed.
    Tweens::MoveLocalY(t, -0.5f * H, static_cast<float>(WholeFromTo(13, 17)))
        .SetEase(Ease::Linear)
        .OnComplete([flake = Ref<GameObject>(flake)] {
          if (GameObject* f = flake.Get()) Destroy(f);
        });
    // Turns only about z; the template's x and y angles are kept.
    Tweens::RotateLocal(t, {toyAngles.x, toyAngles.y, static_cast<float>(r)},
                        static_cast<float>(WholeFromTo(8, 11)))
        .SetEase(Ease::Linear);
    co_await WaitSeconds(Random::Range(0.7f, 3.0f));
  }
}

Sequence MainMenu::FriendsIe() {
  const Ref<CharacterSettings> player = MCtrl::playerChSet;
  // Asks the reference each time, so a player that is gone gives null and that pass makes no copy.
  auto playerObject = [&player]() -> GameObject* { return player ? player.Get()->gameObject() : nullptr; };
  Ref<GameObject> character = playerObject();
  // Just past the right edge: at a screen width of 40, x is 21.2 while the edge lies at 20.
  Vector3 spawn{0.53f * MCtrl::ScreenWidth, 0, 0.5f};
  for (int i = 0;;) {
    Transform* demo = demoTrf.Get();
    if (!demo) co_return;
    spawn.y = Random::Range(-0.47f * MCtrl::ScreenHeight, 0.47f * MCtrl::ScreenHeight);
    if (GameObject* original = character.Get()) {
      GameObject* copy = LookCopy::Make(original, demo);
      copy->transform()->SetLocalPosition(spawn);
      if (auto* sprite = copy->GetComponent<Sprite>()) {
        Vector3 s = sprite->GetScale();
        sprite->SetScale({std::abs(s.x), s.y, s.z});  // facing left, the way it walks in
      }
      if (auto* animator = copy->GetComponent<SpriteAnimator>()) animator->Play();
      copy->AddComponent<DemoAnimator>()->Play();
    }
    co_await WaitSeconds(kParadeEvery);
    Transform* friends = MCtrl::FriendsTrf.Get();
    demo = demoTrf.Get();
    if (demo && friends && !friends->Children().empty() &&
        static_cast<int>(demo->Children().size()) < kDemoChildLimit) {
      const int count = static_cast<int>(friends->Children().size());
      // Both ends are included, so five friends give an index from 0 to 3 and the last child is
      // not picked. With one or two friends it is the first.
      const int index = count <= 2 ? 0 : WholeFromTo(0, count - 2);
      character = friends->Children()[index]->gameObject();
    }
    ++i;
    // Overrides the friend just picked, so the player walks in passes 1, 21, 41 and so on.
    if (i % kPlayerEvery == 0) character = playerObject();
  }
}

}  // namespace vel
