#pragma once
// A copy of how an object looks: a new object with the original's name and kCopySuffix, the same local
// rotation and scale and copies of its sprites and sprite animator, and the same for its children. Nothing
// else is copied, so a copy of a character walks across the title screen as a picture only: no controller,
// collider, settings or registration of the original comes along.
#include <string>

namespace vel {

class GameObject;
class Transform;

namespace LookCopy {

// Appended to the copy's name (not to its children's), so a copy never passes for its original.
inline constexpr const char* kCopySuffix = "(Clone)";

// The copy is made under `parent` (the scene root when null) at local position zero. Null for a null
// original.
GameObject* Make(const GameObject* original, Transform* parent);

}  // namespace LookCopy
}  // namespace vel
