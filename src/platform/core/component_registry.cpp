/*
 * Finds component types in one process-wide table, by name through the map's key or by C++ type
 * through a scan; null means not registered.
 */
#include "platform/core/component_registry.h"

namespace vel {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
  for (auto& [name, t] : types_)
    if (t.type == type) return &t;
  return nullptr;
}

}  // namespace vel
