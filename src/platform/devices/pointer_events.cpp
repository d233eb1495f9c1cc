/*
 * Turns the mouse state in Input into pointer calls on the components of the object a ray hits.
 * The InputReady hook runs Update, which casts once and then sends down, up, click and over in
 * that order. pressed_ carries the object from the frame of the press to that of the release.
 */
#include "platform/devices/pointer_events.h"

#include <vector>

#include "platform/core/box_collider.h"
#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/physics.h"
#include "platform/core/world.h"

namespace vel {
namespace {

constexpr float kPointerRayLength = 10000;

void Dispatch(GameObject* target, void (Component::*moment)()) {
  if (!target) return;
  // A handler may change the component list, so references are gathered first and each is resolved
  // again just before its call.
  std::vector<Ref<Component>> refs;
  for (auto& c : target->Components()) refs.emplace_back(c.get());
  for (auto& r : refs)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) (c->*moment)();
}

}  // namespace

PointerEvents::PointerEvents(World& world, RayFunction ray) : world_(world), ray_(std::move(ray)) {
  if (!ray_) ray_ = DefaultRay();
  // Once this frame's input is applied, before any frame moment runs.
  hook_ = world_.AddHook(FramePhase::InputReady, [this] { Update(); });
}

PointerEvents::~PointerEvents() { world_.RemoveHook(hook_); }

GameObject* PointerEvents::HitObject() {
  Vector3 origin, direction;
  if (!ray_ || !ray_(Input::MousePosition(), origin, direction)) return nullptr;
  RaycastHit hit = Physics::Raycast(world_, origin, direction, kPointerRayLength);
  return hit ? hit.collider->gameObject() : nullptr;
}

void PointerEvents::Update() {
  Ref<GameObject> over = HitObject();
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = over;
    Dispatch(over, &Component::OnPointerDown);
  }
  if (Input::GetMouseButtonUp(0)) {
    Ref<GameObject> pressed = pressed_;
    pressed_ = nullptr;
    Dispatch(pressed, &Component::OnPointerUp);
    // pressed is tested again after OnPointerUp has run, and also because a press and release over
    // nothing would compare equal as null.
    if (pressed && pressed == over) Dispatch(pressed, &Component::OnClick);
  }
  Dispatch(over, &Component::OnPointerOver);
}

}  // namespace vel
