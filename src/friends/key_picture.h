#pragma once
// The small picture of a key that a greeting bubble shows after its text: a still copy of the key's
// look (its sprite, and its box collider switched off, so it neither moves nor touches anything).
namespace vel {

class Transform;

// A new object under `parent` named like the key, at `scale` on all axes.
Transform* MakeKeyPicture(const Transform* key, Transform* parent, float scale);
// The picture's width: its box collider's width times its local x scale; 0 without a collider.
float KeyPictureWidth(const Transform* picture);

}  // namespace vel
