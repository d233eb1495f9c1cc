/*
 * Builds a display copy of a key under a given parent and measures it. Only the look and the
 * collider's shape are taken over, not the key's controller or settings, so the copy has no friend
 * behaviour. The collider is copied, though disabled, because the width is read from it.
 */
#include "friends/key_picture.h"

#include <memory>

#include "platform/core/box_collider.h"
#include "platform/core/world.h"
#include "platform/video/sprite.h"

namespace vel {

Transform* MakeKeyPicture(const Transform* key, Transform* parent, float scale) {
  const GameObject* original = key->gameObject();
  World* world = parent->gameObject()->world();
  GameObject* copy = world->CreateObject(original->name, parent);
  copy->tag = "Untagged";  // a picture, not a friend: taps and contacts pass it by
  copy->SetLayer(original->Layer());
  if (const Sprite* look = original->GetComponent<Sprite>()) {
    auto sprite = std::make_unique<Sprite>();
    sprite->collection = look->collection;
    sprite->spriteName = look->spriteName;
    sprite->scale = look->GetScale();
    sprite->color = look->GetColor();
    copy->Attach(std::move(sprite), false);
  }
  if (const BoxCollider* box = original->GetComponent<BoxCollider>()) {
    auto collider = std::make_unique<BoxCollider>();
    collider->center = box->center;
    collider->size = box->size;
    collider->isTrigger = box->isTrigger;
    collider->SetEnabled(false);
    copy->Attach(std::move(collider), false);
  }
  copy->transform()->SetLocalScale({scale, scale, scale});
  // Creation is run only after the sprite, the collider and the scale are in place.
  copy->RunCreation();
  return copy->transform();
}

float KeyPictureWidth(const Transform* picture) {
  const BoxCollider* box = picture->gameObject()->GetComponent<BoxCollider>();
  // A box 2 wide at local scale 0.5 gives 1; scaling by the parents is not included.
  return box ? box->size.x * picture->LocalScale().x : 0;
}

}  // namespace vel
