/*
 * Keeps each object's pose relative to its parent and works out world values on demand by walking
 * up the parent chain, with no cache. World setters convert to local values and hand over to the
 * local setters, which end in MarkChanged so that the whole subtree hears of the move. The
 * hierarchy is held on both sides, in parent_ and the parent's children_, while objects without a
 * parent are listed by the world; re-parenting must keep all three in step.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace vel {

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

// The angles are derived from the quaternion, so they can differ from the ones set while
// describing the same rotation.
Vector3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(Vector3 d) { SetLocalRotation(Quaternion(glm::radians(d))); }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left to solve for
// local; the order matters.
void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(Vector3 d) { SetRotation(Quaternion(glm::radians(d))); }

Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

// The delta is turned by the world rotation but not scaled, so it is a distance in world units
// even under a scaled parent.
void Transform::TranslateTurnedOrChild(const Vector3& delta, Space space) {
  if (space == Space::World)
    SetPosition(Position() + delta);
  else
    SetPosition(Position() + Rotate(Rotation(), delta));
}

// Scale, then rotation, then offset, then the same for each parent. An unrotated root at x = 1
// with scale 2 takes local x = 2 to 1 + 2 * 2 = 5.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + Rotate(localRotation_, localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, from the topmost parent down: for the same root, world x
// = 5 gives (5 - 1) / 2 = 2. An axis with scale 0 cannot be undone and yields 0 instead of
// infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotate(Rotation(), local); }

// Cuts both sides of the link but does not list the object as a root; the caller has to do that
// where it is wanted.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::DetachFromParentForWorld() {
  DetachFromParent();
  gameObject_->RefreshHierarchyActive();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The last test refuses a parent from this object's own subtree, which would close a loop and
  // make the walks up the chain endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World pose and active state are taken while the old parent is still linked; after the detach
  // they could no longer be worked out.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  bool wasActive = gameObject_->ActiveInHierarchy();
  World* world = gameObject_->world();
  if (!parent_ && world) world->RemoveRoot(gameObject_);
  DetachFromParent();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(this);
  else if (world)
    world->AddRoot(gameObject_);
  if (world) world->MarkFrameOrderDirty();  // the scene order between equal keys changed
  gameObject_->RefreshHierarchyActive();
  // Without this the local values stay as they are, so the object takes on its new parent's pose,
  // as CreateObject wants.
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(pos) : pos;
    localRotation_ = parent ? glm::inverse(parent->Rotation()) * rot : rot;
    Vector3 ps = parent ? parent->LossyScale() : Vector3(1.0f);
    // Under a parent scaled to 0 on an axis, the former world scale becomes the local one rather
    // than a division by zero.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  MarkChanged();
  gameObject_->HierarchyActiveChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Goes down one level per name and takes the first living child that matches, without returning to
// try a later child of the same name. Empty parts, as in "A//B", are skipped, and an empty path
// gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (!c->gameObject_->IsDestroyed() && c->gameObject_->name == name) {
        next = c;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject_->RootIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the end is the count of the other siblings: among three
  // children, index 5 becomes 2, the last place. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Counts the transform as a child of itself, and gives false for null.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::MarkChanged() {
  gameObject_->OnTransformChanged();
  for (Transform* c : children_) c->MarkChanged();
}

}  // namespace vel
