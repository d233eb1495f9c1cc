/*
 * Runs a clock of idle play and shows the two hint pictures by it. Each frame SomethingNew looks
 * for progress, which sets the clock back to zero; once the clock passes the first limit, FindGoal
 * chooses a target at short intervals and goalRef_ carries it to PlaceSparkle and PlaceArrow. Show
 * switches the pictures on before they are placed, and that order matters for the arrow, since
 * PlaceArrow may switch it off again when the goal is in view.
 */
#include "journey/hints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "body/character_settings.h"
#include "core/hints_setting.h"
#include "journey/celebration.h"
#include "journey/journey.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr float kArrowInset = 1.6f;  // from the view's edge to the arrow's centre

GameObject* MakePicture(World& w, const char* name, Transform* parent, const char* sprite, float scale) {
  GameObject* go = w.CreateObject(name, parent);
  auto* s = go->AddComponent<Sprite>();
  s->collection = "Items";
  s->spriteName = sprite;
  go->transform()->SetLocalScale({scale, scale, 1});
  go->SetActive(false);
  return go;
}

// The game time, for the log: "12.35 s".
std::string Stamp() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", Time::GameSeconds());
  return text;
}

// The point over the goal's head.
Vector3 AboveGoal(GameObject* goal) {
  Vector3 p = goal->transform()->Position();
  // With a box the point is 0.9 above its top, so a top at y 3 gives 3.9; without one it is a
  // fixed 2.5 above the object's position.
  if (BoxCollider* box = goal->GetComponent<BoxCollider>()) {
    const Aabb b = box->Bounds();
    return {b.Center().x, b.max.y + 0.9f, p.z};
  }
  return {p.x, p.y + 2.5f, p.z};
}

}  // namespace

Hints* Hints::AddTo(World& world, Journey& journey) {
  GameObject* go = world.CreateObject(kObjectName);
  auto* h = go->AddComponent<Hints>();
  h->journey_ = &journey;
  h->sparkle_ = MakePicture(world, "Sparkle", go->transform(), "sparkle_0", 1);
  h->arrow_ = MakePicture(world, "Arrow", go->transform(), "hint_arrow", 1.2f);
  // The sparkle breathes, so that it reads as a hint rather than a thing of the level.
  if (GameObject* s = h->sparkle_.Get())
    Tweens::To(
        s, [t = s->transform()] { return t->LocalScale(); },
        [t = s->transform()](Vector3 v) { t->SetLocalScale(v); }, Vector3{1.35f, 1.35f, 1}, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  return h;
}

bool Hints::SparkleShown() const { return sparkle_ && sparkle_->ActiveSelf(); }
bool Hints::ArrowShown() const { return arrow_ && arrow_->ActiveSelf(); }

// Each check stores what it saw, so one change counts once, and none returns early, so several
// changes in one frame are taken in together.
bool Hints::SomethingNew() {
  bool changed = false;
  if (Journey* j = journey_.Get(); j && j->HelpCount() != helpCount_) {
    helpCount_ = j->HelpCount();
    changed = true;
  }
  CharacterSettings* player = MCtrl::playerChSet.Get();
  const Transform* carried = player ? player->key.Get() : nullptr;
  // carried_ is only compared, never followed, so it may outlast the key it points to.
  if (carried != carried_) {
    carried_ = carried;
    changed = true;
  }
  // A friend met for the first time (greeting again someone met before is nothing new).
  if (player && player->enterInstanceId >= 0 && met_.insert(player->enterInstanceId).second) changed = true;
  return changed;
}

void Hints::FindGoal() {
  World* w = world();
  if (!w) return;
  std::vector<CharacterSettings*> friends = w->FindObjectsOfType<CharacterSettings>();
  CharacterSettings* player = MCtrl::playerChSet.Get();
  // The player is a CharacterSettings too and must not be taken for a friend to help.
  friends.erase(std::remove(friends.begin(), friends.end(), player), friends.end());
  GameObject* wayOut = nullptr;
  // After the end the exit no longer counts; while the celebration has no sled yet, wayOut stays
  // null.
  if (Journey* j = journey_.Get(); j && j->Ended()) {
    if (GameObject* c = w->Find(Celebration::kObjectName))
      if (auto* cel = c->GetComponent<Celebration>()) wayOut = cel->WayOnObject();
  } else {
    wayOut = w->Find(kExitName);
  }
  const Vector3 at = player ? player->transform()->Position() : Vector3{};
  goal_ = FindHintGoal(friends, player, at, wayOut);
  goalRef_ = goal_.target;
}

void Hints::Show(bool sparkle, bool arrow) {
  if (GameObject* s = sparkle_.Get(); s && s->ActiveSelf() != sparkle) s->SetActive(sparkle);
  if (GameObject* a = arrow_.Get(); a && a->ActiveSelf() != arrow) a->SetActive(arrow);
}

void Hints::PlaceSparkle() {
  GameObject* s = sparkle_.Get();
  GameObject* goal = goalRef_.Get();
  if (!s || !goal) return;
  const Vector3 p = AboveGoal(goal);
  s->transform()->SetPosition({p.x, p.y, p.z - 0.6f});
  if (!sparkleLogged_) Log::Info("Hints: a sparkle over \"" + goal->name + "\" at " + Stamp());
  sparkleLogged_ = true;
}

void Hints::PlaceArrow() {
  GameObject* a = arrow_.Get();
  GameObject* goal = goalRef_.Get();
  Camera* cam = MCtrl::f_camera.Get();
  if (!a || !goal || !cam) return;
  const Vector3 c = cam->transform()->Position();
  const Vector3 g = AboveGoal(goal);
  const float hw = 0.5f * MCtrl::ScreenWidth - kArrowInset, hh = 0.5f * MCtrl::ScreenHeight - kArrowInset;
  const Vector2 d{g.x - c.x, g.y - c.y};
  const bool onScreen = std::abs(d.x) < hw && std::abs(d.y) < hh;
  // A view no more than 3.2 units wide or high leaves no room inside the insets, so no arrow is
  // shown.
  if (onScreen || hw <= 0 || hh <= 0) {
    if (a->ActiveSelf()) a->SetActive(false);
    return;
  }
  // The smaller ratio brings the arrow to the edge it meets first: with hw 8, hh 4 and d (16, 4)
  // the ratios are 0.5 and 1, so it lands at (8, 2) from the centre. The 1e9 avoids a division by
  // zero when the goal is straight above or straight beside.
  const float s =
      std::min(std::abs(d.x) > 0 ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 0 ? hh / std::abs(d.y) : 1e9f);
  CharacterSettings* player = MCtrl::playerChSet.Get();
  const float z = player ? player->transform()->Position().z - 1 : g.z - 1;
  a->transform()->SetPosition({c.x + d.x * s, c.y + d.y * s, z});
  a->transform()->SetRotation(glm::angleAxis(std::atan2(d.y, d.x), Vector3{0, 0, 1}));
  if (!arrowLogged_) Log::Info("Hints: an arrow toward \"" + goal->name + "\" at " + Stamp());
  arrowLogged_ = true;
}

void Hints::OnFrame() {
  if (SomethingNew()) {
    idle_ = 0;
    called_ = false;
    sparkleLogged_ = arrowLogged_ = false;
    sinceGoal_ = kGoalRefresh;  // the goal may have changed with it
  }
  // The clock stands still here instead of going back, so after a pause the wait goes on where it
  // was.
  if (MCtrl::IsGamePause() || !HintsSetting::On()) {
    Show(false, false);
    return;
  }
  idle_ += Time::DeltaTime();
  sinceGoal_ += Time::DeltaTime();
  if (idle_ < kSparkleAfter) {
    Show(false, false);
    return;
  }
  // The search through the scene is costly enough to run about four times a second; while there is
  // no goal it runs each frame.
  if (sinceGoal_ >= kGoalRefresh || !goalRef_) {
    sinceGoal_ = 0;
    GameObject* before = goalRef_.Get();
    FindGoal();
    if (goalRef_.Get() != before) sparkleLogged_ = arrowLogged_ = false;
  }
  if (!goalRef_) {
    Show(false, false);
    return;
  }
  const bool arrow = idle_ >= kArrowAfter;
  Show(true, arrow);
  PlaceSparkle();
  if (arrow) {
    PlaceArrow();
    // One try for each wait: the hook is called when the goal itself is a friend, and called_ is
    // set either way.
    if (!called_ && Journey::onFriendCalls) {
      if (auto* s = goalRef_->GetComponent<CharacterSettings>()) Journey::onFriendCalls(s);
    }
    called_ = true;
  }
}

}  // namespace vel
