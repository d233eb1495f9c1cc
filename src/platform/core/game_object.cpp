/*
 * Drives the life of an object's components: creation, enabling, disabling, destruction and the
 * final purge. Attach and activation lead to RunCreation, while deactivation walks the active part
 * of the subtree and disables. The flags created, enableNotified and removed on each component
 * keep the callbacks paired and unrepeated. Removal has two steps, marking now and freeing in
 * PurgeRemovedComponents, so pointers held by a running loop outlive the callbacks. Code that
 * changes the component list must also clear lookups_ and mark the cached lists dirty.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/base/assert.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vel {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world), transform_(this) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptrs
// needs the complete type.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  VEL_ASSERT(layer >= 0 && layer <= 31, "layer outside 0..31 (the nearest one is used)");
  // Clamped as well as asserted: -1 becomes 0 and 40 becomes 31.
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  OnTransformChanged();  // colliders re-register on their new layer
}

// Updates flags only and calls no component. It reads the parent's flag, so that one must already
// be right; hence the walk goes from parent to child.
void GameObject::RefreshHierarchyActive() {
  const Transform* parent = transform_.Parent();
  bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then the descendants are right too
  activeInHierarchy_ = now;
  for (Transform* child : transform_.Children()) child->gameObject()->RefreshHierarchyActive();
}

bool GameObject::IsRemoved(const Component* c) { return c->removed || c->IsDestroyed(); }

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Taken before the flags change. The whole subtree is refreshed before the first callback, so
  // OnEnable and OnDisable see the final state. Under an inactive parent the result stays false
  // and no callback runs.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  if (world_) world_->MarkFrameOrderDirty();
  RefreshHierarchyActive();
  HierarchyActiveChanged(was);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (now == wasActive || IsDestroyed()) return;
  SetActiveInHierarchyState(now);
}

// Walks this object and the descendants whose own flag lets the change through.
void GameObject::SetActiveInHierarchyState(bool active) {
  if (active) {
    RunCreation();
  } else {
    if (world_) world_->StopSequencesOf(this);
    // The count is fixed up front, so components attached by an OnDisable are not visited; the
    // second test covers a list that got shorter.
    auto copy = components_.size();
    for (size_t i = 0; i < copy && i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enableNotified) {
        // Cleared before the call, so a nested deactivation or removal does not send OnDisable
        // again.
        c->enableNotified = false;
        c->OnDisable();
      }
    }
  }
  // A copy, because callbacks may re-parent children during the walk.
  auto children = transform_.Children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    // A child switched off by its own flag was inactive before and stays so, and its subtree is
    // skipped with it.
    if (go->activeSelf_ && !go->IsDestroyed()) go->SetActiveInHierarchyState(active);
  }
}

// Creation and enabling for components that have not had them yet (the object is active).
void GameObject::RunCreation() {
  // Components attached before the world is live stay uncreated until a later call.
  if (!world_ || !world_->IsLive()) return;
  // Indexed, with the size read on every pass, because OnCreate may attach components and make the
  // vector reallocate. The late ones are then reached too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (IsRemoved(c)) continue;
    if (!c->created) {
      // Set before the call: an Attach inside OnCreate re-enters this method and would otherwise
      // create this component twice.
      c->created = true;
      c->OnCreate();
    }
    if (!ActiveInHierarchy()) return;  // OnCreate may deactivate its own object
    // Tested after OnCreate, which may have disabled or removed the component.
    if (c->Enabled() && !c->enableNotified && !IsRemoved(c)) {
      c->enableNotified = true;
      c->OnEnable();
    }
  }
}

// Rebuilt on the next request after an attach or a purge. RemoveComponent does not mark these
// lists dirty, so a removed component stays listed until the purge.
void GameObject::RefreshComponentLists() {
  componentListsDirty_ = false;
  contactListeners_.clear();
  frameComponents_.clear();
  for (auto& c : components_) {
    if (c->ListensToContacts()) contactListeners_.push_back(c.get());
    if (c->TakesFrameMoments()) frameComponents_.push_back(c.get());
  }
}

const std::vector<Component*>& GameObject::ContactListeners() {
  if (componentListsDirty_) RefreshComponentLists();
  return contactListeners_;
}

const std::vector<Component*>& GameObject::FrameComponents() {
  if (componentListsDirty_) RefreshComponentLists();
  return frameComponents_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool runLifecycle) {
  Component* raw = component.get();
  componentListsDirty_ = transformListenersDirty_ = true;
  if (world_) world_->MarkFrameOrderDirty();
  // Remembered answers include null, which the new component may make wrong.
  lookups_.clear();
  // The owner must be set before RunCreation, so that OnCreate can reach its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (runLifecycle && ActiveInHierarchy()) RunCreation();
  return raw;
}

// Null and repeated calls are ignored. OnDestroy goes only to components that had OnCreate, and
// the memory stays until the queued purge.
void GameObject::RemoveComponent(Component* c) {
  if (!c || c->removed) return;
  if (c->enableNotified) {
    c->enableNotified = false;
    c->OnDisable();
  }
  if (c->created) c->OnDestroy();
  c->removed = true;
  c->MarkDestroyed();
  lookups_.clear();
  if (world_) world_->QueuePurge(this);
}

// Frees the marked components. The cached lists hold raw pointers to them, so they are marked
// stale in the same step.
void GameObject::PurgeRemovedComponents() {
  componentListsDirty_ = transformListenersDirty_ = true;
  if (world_) world_->MarkFrameOrderDirty();
  lookups_.clear();
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](const std::unique_ptr<Component>& c) { return c->removed; }),
                    components_.end());
}

// Disabling and destruction moments, children first.
void GameObject::RunDestruction() {
  auto children = transform_.Children();
  for (Transform* child : children) child->gameObject()->RunDestruction();
  if (world_) world_->StopSequencesOf(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->removed) continue;
    if (c->enableNotified) {
      c->enableNotified = false;
      c->OnDisable();
    }
  }
  // A second pass, so that no OnDestroy runs here before the enabled siblings have had OnDisable.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->removed) continue;
    if (c->created) c->OnDestroy();
    c->removed = true;
    c->MarkDestroyed();
  }
  lookups_.clear();
  MarkDestroyed();
}

void GameObject::OnTransformChanged() {
  // A list of its own: a move may come while a walk over the other lists is under way.
  if (transformListenersDirty_) {
    transformListenersDirty_ = false;
    transformListeners_.clear();
    for (auto& c : components_)
      if (c->ListensToTransform()) transformListeners_.push_back(c.get());
  }
  // Runs on every move, so only components that asked for it are called.
  for (Component* c : transformListeners_) c->OnTransformChanged();
}

int GameObject::RootIndex() const { return world_ ? world_->RootIndexOf(this) : 0; }

}  // namespace vel
