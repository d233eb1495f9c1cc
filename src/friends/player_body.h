#pragma once
// What a friend reads of the player's controller, which sits on the parent of the player's contact
// collider. The controller lives a floor above the friends, so they know it only by this face.
#include "platform/base/math.h"

namespace vel {

class PlayerBody {
 public:
  virtual Vector2 BodyVelocity() const = 0;

 protected:
  ~PlayerBody() = default;
};

}  // namespace vel
