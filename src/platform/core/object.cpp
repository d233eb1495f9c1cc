/*
 * Numbers objects from 1 upwards and clears their shared liveness record on destruction, so a Ref
 * left behind reads null.
 */
#include "platform/core/object.h"

namespace vel {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), control_(std::make_shared<ObjectControl>()) {
  control_->object = this;
}

Object::~Object() { control_->object = nullptr; }

}  // namespace vel
