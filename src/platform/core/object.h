#pragma once
// Base of every scene object and component: an instance id and a liveness record that
// weak references (Ref<T>) consult, so a reference to a destroyed object reads as null.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/base/assert.h"

namespace vel {

class Object;

struct ObjectControl {
  Object* object = nullptr;  // null once destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  bool IsAlive() const { return control_->object != nullptr && !destroyed_; }
  // True once destruction was asked for (now, at the end of the frame or after a delay has passed).
  bool IsDestroyed() const { return destroyed_; }

  const std::shared_ptr<ObjectControl>& Control() const { return control_; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }
  friend class World;
  friend class GameObject;

 private:
  int instanceId_;
  bool destroyed_ = false;
  std::shared_ptr<ObjectControl> control_;
};

// A weak reference to an Object (or to an interface implemented by one). Reads as null once the
// object is destroyed, like an engine reference does, so stale shared state never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.Get());
  }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    control_.reset();
    if (!p) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      control_ = static_cast<const Object*>(p)->Control();
    } else if constexpr (requires { p->gameObject(); }) {
      control_ = p->gameObject()->Control();  // a transform lives as long as its object
    } else {
      auto* o = dynamic_cast<const Object*>(p);
      if (o)
        control_ = o->Control();
      else
        ptr_ = nullptr;
    }
  }

  T* Get() const {
    if (!control_ || !control_->object) return nullptr;
    auto* o = control_->object;
    if (o->IsDestroyed()) return nullptr;
    return ptr_;
  }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T* Checked() const {
    T* p = Get();
    VEL_ASSERT(p, "a null or destroyed Ref dereferenced");
    return p;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectControl> control_;
};

}  // namespace vel
