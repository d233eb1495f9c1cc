/*
 * Passes a child collider's contacts up to its parent and logs contacts for debugging. The three
 * relay callbacks share ToParent, which calls the same callback on each active, enabled component
 * of the parent; without a parent the contact is dropped.
 */
#include "motion/contact_components.h"

#include "platform/base/log.h"
#include "platform/core/box_collider.h"

namespace vel {
namespace {

template <class Fn>
void ToParent(Component* self, Fn fn) {
  Transform* parent = self->transform() ? self->transform()->Parent() : nullptr;
  if (!parent) return;
  // Walks a copy of references, since a handler may add or destroy components; one that has gone
  // by its turn is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : parent->gameObject()->Components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) fn(c);
}

}  // namespace

void ParentContactRelay::OnContactBegin(BoxCollider* other) {
  ToParent(this, [other](Component* c) { c->OnContactBegin(other); });
}
void ParentContactRelay::OnContactStay(BoxCollider* other) {
  ToParent(this, [other](Component* c) { c->OnContactStay(other); });
}
void ParentContactRelay::OnContactEnd(BoxCollider* other) {
  ToParent(this, [other](Component* c) { c->OnContactEnd(other); });
}

void TestCollider::OnContactBegin(BoxCollider* other) {
  if (other) Log::Info("contact with " + other->gameObject()->name);
}

}  // namespace vel
