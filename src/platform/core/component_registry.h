#pragma once
// Component types by name, with their field tables, for the scene, template and level loaders.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/core/type_name.h"

namespace vel {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Registers T under its own class name, the name scenes and templates use.
  template <class T>
  void Add() {
    const std::string name(TypeNameOf<T>());
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    t.create = [] { return std::make_unique<T>(); };
    if constexpr (HasFields<T>) {
      FieldTable<T> table;
      T::Fields(table);
      t.fields = table.Fields();
    }
    types_[name] = std::move(t);
  }

  const ComponentType* Find(const std::string& name) const;
  const ComponentType* FindByType(std::type_index type) const;

 private:
  std::map<std::string, ComponentType> types_;
};

}  // namespace vel
