#include "journey/celebration.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "body/character_settings.h"
#include "journey/journey.h"
#include "journey/level_bounds.h"
#include "menu/look_copy.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr float kNear = 2.4f;     // the first guest's distance from the player
constexpr float kSpacing = 1.9f;  // between guests on one side
constexpr float kStarHeight = 4.2f;
constexpr float kStarGap = 1.3f;
constexpr float kWayOnGap = 3.2f;  // from the last guest to the sled
constexpr float kMargin = 2.5f;    // kept from the level's ends

Vector3 PlayerPlace() {
  CharacterSettings* p = MCtrl::playerChSet.Get();
  return p ? p->transform()->Position() : Vector3{};
}

float ViewCentreX(float fallback) {
  Camera* cam = MCtrl::f_camera.Get();
  return cam ? cam->transform()->Position().x : fallback;
}

// Every picture of a copy faces the way it walks (the drawings face left unflipped).
void Face(GameObject* go, float direction) {
  for (Sprite* s : go->GetComponentsInChildren<Sprite>(true)) {
    Vector3 sc = s->scale;
    sc.x = std::abs(sc.x) * (direction > 0 ? -1.0f : 1.0f);
    s->SetScale(sc);
  }
}

}  // namespace

Celebration* Celebration::Start(World* world, Journey& journey) {
  if (!world) return nullptr;
  GameObject* go = world->CreateObject(kObjectName);
  auto* c = go->AddComponent<Celebration>();
  c->journey_ = &journey;
  c->guests_ = world->CreateObject("Guests", go->transform())->transform();
  c->starsRoot_ = world->CreateObject("Stars", go->transform())->transform();
  c->centre_ = PlayerPlace();
  c->StartSequence(c->Run());
  return c;
}

Sequence Celebration::Run() {
  if (auto clip = AudioClip::Load(kFanfareClip)) MCtrl::PlayOneShot(clip.get(), nullptr);
  std::vector<GameObject*> helped;
  if (Journey* j = journey_.Get())
    for (const Ref<CharacterSettings>& r : j->HelpedHere())
      if (CharacterSettings* s = r.Get()) helped.push_back(s->gameObject());
  helped_ = static_cast<int>(helped.size());
  for (int i = 0; i < helped_; ++i) AddGuest(helped[i], i);
  // A star for each friend as she or he arrives.
  for (int i = 0; i < helped_; ++i) {
    co_await WaitSeconds(i == 0 ? kWalkSeconds : kStagger);
    AddStar(i, helped_);
  }
  co_await WaitSeconds(0.6f);
  AddWayOn();
}

void Celebration::AddGuest(GameObject* friendObj, int index) {
  World* w = world();
  GameObject* copy = LookCopy::Make(friendObj, guests_.Get());
  if (!w || !copy) return;
  const float side = index % 2 == 0 ? -1.0f : 1.0f;
  const float slot = static_cast<float>(index / 2);
  float toX = centre_.x + side * (kNear + kSpacing * slot);
  const std::optional<LevelSpan> span = LevelSpanOf(w);
  if (span) toX = span->Clamp(toX, 1);
  const float fromX = ViewCentreX(centre_.x) + side * (0.5f * MCtrl::ScreenWidth + 2);
  // A little behind the player, and each guest behind the one before.
  const float z = centre_.z + 0.3f + 0.05f * static_cast<float>(index);
  copy->transform()->SetPosition({fromX, centre_.y, z});
  Face(copy, -side);
  Tweens::MoveX(copy->transform(), toX, kWalkSeconds)
      .SetEase(Ease::InOutSine)
      .SetDelay(kStagger * static_cast<float>(index));
}

void Celebration::AddStar(int index, int count) {
  World* w = world();
  if (!w) return;
  GameObject* star = w->CreateObject("Star" + std::to_string(index + 1), starsRoot_.Get());
  auto* s = star->AddComponent<Sprite>();
  s->collection = "Hud";
  s->spriteName = "sky_star";
  const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * kStarGap;
  star->transform()->SetLocalPosition({x, 0, 0});
  star->transform()->SetLocalScale({0.1f, 0.1f, 1});
  Tweens::To(
      star, [t = star->transform()] { return t->LocalScale(); },
      [t = star->transform()](Vector3 v) { t->SetLocalScale(v); }, Vector3{0.7f, 0.7f, 1}, 0.35f)
      .SetEase(Ease::InOutQuad);
  stars_.emplace_back(star);
}

void Celebration::AddWayOn() {
  World* w = world();
  if (!w) return;
  // On the side with more of the level left, past the friends gathered there.
  const std::optional<LevelSpan> span = LevelSpanOf(w);
  const int perSide = (helped_ + 1) / 2;
  const float reach = kNear + kSpacing * static_cast<float>(std::max(perSide - 1, 0)) + kWayOnGap;
  float side = 1;
  if (span && span->right - centre_.x < centre_.x - span->left) side = -1;
  // From where she stands now (she may have walked on), never on her: she walks or jumps into it.
  const float herX = PlayerPlace().x;
  float x = herX + side * reach;
  if (span) x = span->Clamp(x, kMargin);
  if (std::abs(x - herX) < 3) x = herX + (x < herX ? -3.0f : 3.0f);
  GameObject* go = w->CreateObject("WayOn", transform());
  go->SetLayer(kWayOnLayer);
  go->transform()->SetPosition({x, centre_.y, centre_.z + 0.2f});
  auto* look = go->AddComponent<Sprite>();
  look->collection = "Items";
  look->spriteName = "sled";
  look->SetScale({side < 0 ? -1.0f : 1.0f, 1, 1});  // its front toward the way it goes
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 1.2f, 0};
  box->size = {3, 2.4f, 4};
  box->Refresh();
  go->AddComponent<WayOn>()->journey = journey_;
  wayOn_ = go;
  // A small hop, so that the eye finds it.
  Tweens::MoveY(go->transform(), centre_.y + 0.5f, 0.45f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  Log::Info("Journey: the way on is at x " + std::to_string(x));
}

void Celebration::OnLateFrame() {
  Transform* stars = starsRoot_.Get();
  if (!stars) return;
  const Vector3 p = PlayerPlace();
  stars->SetPosition({p.x, p.y + kStarHeight, p.z - 0.5f});
}

void WayOn::OnContactBegin(BoxCollider* other) {
  if (taken_ || !other || !other->gameObject()->CompareTag("Player")) return;
  Journey* j = journey.Get();
  if (!j) return;
  taken_ = true;
  j->GoOn();
}

}  // namespace vel
