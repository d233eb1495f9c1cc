/*
 * Copies a game object and its children with their sprites and sprite animators; other components
 * are left out. Make is the entry: CopyTree creates the objects recursively and CopyLook adds the
 * components, using CopySpriteFields for what the sprite classes share. Tags, layers, rotations
 * and scales carry over, while the root copy is placed at its parent's origin.
 */
#include "menu/look_copy.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_animator.h"

namespace vel::LookCopy {
namespace {

void CopySpriteFields(const Sprite& from, Sprite& to) {
  to.collection = from.collection;
  to.spriteName = from.spriteName;
  to.scale = from.scale;
  to.color = from.color;
  // The index is applied only when the source has both a valid one and a collection.
  if (from.SpriteIndex() >= 0 && from.Collection()) to.SetSpriteIndex(from.SpriteIndex());
}

void CopyLook(const GameObject& from, GameObject& to) {
  for (const auto& c : from.Components()) {
    // The derived classes are tested before Sprite: a SlicedSprite also passes the cast to Sprite
    // and would be copied without its borders.
    if (const auto* s = dynamic_cast<const SlicedSprite*>(c.get())) {
      auto* n = to.AddComponent<SlicedSprite>();
      n->dimensions = s->dimensions;
      n->borderLeft = s->borderLeft;
      n->borderRight = s->borderRight;
      n->borderTop = s->borderTop;
      n->borderBottom = s->borderBottom;
      n->anchor = s->anchor;
      CopySpriteFields(*s, *n);
      n->SetEnabled(s->Enabled());
      n->BoundsChanged();
    } else if (const auto* s = dynamic_cast<const ClippedSprite*>(c.get())) {
      auto* n = to.AddComponent<ClippedSprite>();
      n->clipRect = s->clipRect;
      CopySpriteFields(*s, *n);
      n->SetEnabled(s->Enabled());
      n->BoundsChanged();
    } else if (const auto* s = dynamic_cast<const Sprite*>(c.get())) {
      auto* n = to.AddComponent<Sprite>();
      CopySpriteFields(*s, *n);
      n->SetEnabled(s->Enabled());
      n->BoundsChanged();
    } else if (const auto* a = dynamic_cast<const SpriteAnimator*>(c.get())) {
      auto* n = to.AddComponent<SpriteAnimator>();
      n->clip = a->clip;
      n->playAutomatically = false;  // whoever made the copy decides when it plays
    }
  }
}

GameObject* CopyTree(const GameObject& from, Transform* parent) {
  World* w = from.world();
  GameObject* to = w->CreateObject(from.name, parent);
  to->tag = from.tag;
  to->SetLayer(from.Layer());
  Transform* t = to->transform();
  t->SetLocalPosition(Vector3(0));
  t->SetLocalRotation(from.transform()->LocalRotation());
  t->SetLocalScale(from.transform()->LocalScale());
  CopyLook(from, *to);
  for (Transform* child : from.transform()->Children()) {
    GameObject* c = CopyTree(*child->gameObject(), t);
    // CopyTree leaves each object at zero, so a child's own place is set here after the call.
    c->transform()->SetLocalPosition(child->LocalPosition());
    // Only a child's inactive state is carried over; nothing here switches the root copy off when
    // its original is inactive.
    if (!child->gameObject()->ActiveSelf()) c->SetActive(false);
  }
  return to;
}

}  // namespace

GameObject* Make(const GameObject* original, Transform* parent) {
  if (!original || !original->world()) return nullptr;
  GameObject* copy = CopyTree(*original, parent);
  // The suffix goes on the root alone; the children keep their original names.
  copy->name += kCopySuffix;
  copy->transform()->SetLocalPosition({0, 0, 0});
  return copy;
}

}  // namespace vel::LookCopy
