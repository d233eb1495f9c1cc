#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace vel {

class Component;
class World;

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int Layer() const { return layer_; }
  void SetLayer(int layer);  // keeps 0..31
  bool CompareTag(std::string_view t) const { return tag == t; }

  World* world() const { return world_; }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and re-parenting, so the frame's many checks read one flag.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches an already built component (the scene loader builds them by type name).
  Component* Attach(std::unique_ptr<Component> component, bool runLifecycle = true);

  // Answers are remembered per type until the components change: a level's tile holder carries
  // thousands of boxes, and characters ask it for a platform on every touch.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [known, found] : lookups_)
      if (known == type) return static_cast<T*>(found);
    T* found = FindComponent<T>();
    lookups_.emplace_back(type, const_cast<void*>(static_cast<const void*>(found)));
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The components that take contact moments, in order (kept until the components change).
  const std::vector<Component*>& ContactListeners();
  // The components that take frame moments, in order (kept until the components change).
  const std::vector<Component*>& FrameComponents();
  // Destroys one component (at the end of the frame).
  void RemoveComponent(Component* c);

  // Internal: called by Transform and World.
  void OnTransformChanged();
  void HierarchyActiveChanged(bool wasActiveInHierarchy);
  // Recomputes the active-in-hierarchy flag of this object and, where it changed, of its descendants.
  void RefreshHierarchyActive();
  int RootIndex() const;
  void RunCreation();
  void RunDestruction();
  void PurgeRemovedComponents();

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->gameObject()->CollectInChildren(out, includeInactive);
  }
  template <class T>
  T* FindComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) return t;
    return nullptr;
  }
  static bool IsRemoved(const Component* c);
  void SetActiveInHierarchyState(bool active);

  World* world_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::vector<std::unique_ptr<Component>> components_;
  void RefreshComponentLists();
  std::vector<Component*> contactListeners_;
  std::vector<Component*> frameComponents_;
  std::vector<Component*> transformListeners_;
  bool transformListenersDirty_ = true;
  bool componentListsDirty_ = true;
  // GetComponent answers by type; cleared whenever a component is added, removed or destroyed.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
};

}  // namespace vel
