#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace vel {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  GameObject* gameObject() const { return gameObject_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const;  // degrees
  void SetEulerAngles(Vector3 degrees);
  Vector3 LossyScale() const;

  // Moves by `delta` along this object's own axes (Space::Self) or the world's. The common move, a
  // root that is not turned, is inline: a delta put together by the caller stays in registers.
  void Translate(const Vector3& delta, Space space = Space::Self) {
    if (!parent_ && (space == Space::World || localRotation_ == kIdentityRotation))
      SetLocalPosition(localPosition_ + delta);
    else
      TranslateTurnedOrChild(delta, space);
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;

  Transform* Parent() const { return parent_; }
  // Re-parents; keeps the world position, rotation and scale unless told otherwise. Null makes it a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Finds a descendant by a path of names separated by '/', e.g. "GameMenu/Inventory".
  Transform* Find(std::string_view path) const;
  Transform* Root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

  // Counts changes of this transform or any parent; colliders and renderers re-read when it moves.
  void MarkChanged();
  // Internal: the world unhooks a destroyed object from its parent.
  void DetachFromParentForWorld();

 private:
  friend class GameObject;
  void DetachFromParent();
  void TranslateTurnedOrChild(const Vector3& delta, Space space);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = kIdentityRotation;
  Vector3 localScale_{1.0f};
};

}  // namespace vel
