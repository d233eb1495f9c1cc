#include "platform/base/math.h"

namespace vel {

// Out of line, so that Rotate's check of the common unturned case stays small enough to inline.
Vector3 RotateTurned(const Quaternion& q, Vector3 v) { return q * v; }

}  // namespace vel
