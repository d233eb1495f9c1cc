#pragma once
// The base of every behaviour. The world calls the moments below; each does nothing by default.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

namespace vel {

class BoxCollider;

// Within each frame moment the world runs components by this key, lowest first; equal keys keep the
// scene's depth-first order. Input devices turn touches and keys into input state, adapters copy that
// state into an input record, and everything else (which may read the record) comes after them, so
// the scene file's order can never make input a frame late.
enum class FrameOrder : int { InputDevice = -200, InputAdapter = -100, Default = 0 };

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
  const std::string& name() const { return gameObject_->name; }
  World* world() const { return gameObject_ ? gameObject_->world() : nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
  }

  // Starts a timed sequence owned by this component: it runs at once up to its first wait, and
  // ends when stopped, when this object is deactivated or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Moments.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnContactBegin(BoxCollider* /*other*/) {}
  virtual void OnContactStay(BoxCollider* /*other*/) {}
  virtual void OnContactEnd(BoxCollider* /*other*/) {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnClick() {}
  virtual void OnPointerOver() {}
  virtual void OnGui() {}
  virtual void OnFocus(bool /*focused*/) {}
  // Engine-side hook: the object or a parent moved. Only components whose ListensToTransform() is
  // true are told (colliders, renderers, maps), so a move costs nothing for the others.
  virtual void OnTransformChanged() {}
  virtual bool ListensToTransform() const { return false; }
  // False for components that ignore contact moments (colliders), so a level's holder of thousands
  // of tile boxes costs nothing when a character touches it.
  virtual bool ListensToContacts() const { return true; }
  // False for components without frame, late-frame or physics-step moments (colliders): the frame
  // walks skip them.
  virtual bool TakesFrameMoments() const { return true; }
  // Where this type runs within each frame moment (read when the set of components changes).
  virtual FrameOrder Order() const { return FrameOrder::Default; }

  // Lifecycle bookkeeping, driven by GameObject and World.
  bool created = false;
  bool firstFrameDone = false;
  bool enableNotified = false;
  bool removed = false;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
};

}  // namespace vel
