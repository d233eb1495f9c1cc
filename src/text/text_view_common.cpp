/*
 * Forwards to the scene loader's ObjectPath, keeping that include out of the shared header.
 */
#include "text/text_view_common.h"

#include "platform/core/scene_loader.h"

namespace vel {

std::string ObjectPathOf(const GameObject* go) { return ObjectPath(go); }

}  // namespace vel
