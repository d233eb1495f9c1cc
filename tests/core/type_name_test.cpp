/*
 * Checks that TypeNameOf gives a class name without its namespaces, and that ComponentRegistry
 * finds a type by that name. The sample types sit in the global, a nested and an unnamed
 * namespace.
 */
#include "platform/core/type_name.h"

#include <gtest/gtest.h>

#include "platform/core/component_registry.h"

struct GlobalThing {};

namespace outer::inner {
class NestedThing {};
}  // namespace outer::inner

namespace vel {
namespace {

class RegisteredProbe : public Component {};

// Holds at compile time too, so TypeNameOf must stay usable in constant expressions.
static_assert(TypeNameOf<GlobalThing>() == "GlobalThing");

TEST(TypeName, IsTheUnqualifiedClassName) {
  EXPECT_EQ(TypeNameOf<GlobalThing>(), "GlobalThing");
  EXPECT_EQ(TypeNameOf<outer::inner::NestedThing>(), "NestedThing");
  EXPECT_EQ(TypeNameOf<RegisteredProbe>(), "RegisteredProbe");
  EXPECT_EQ(TypeNameOf<Transform>(), "Transform");
}

TEST(TypeName, RegistryKnowsATypeByItsClassName) {
  auto& registry = ComponentRegistry::Instance();
  registry.Add<RegisteredProbe>();
  const ComponentType* found = registry.Find("RegisteredProbe");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->type, std::type_index(typeid(RegisteredProbe)));
  // Both lookups must lead to the same entry, hence the comparison of pointers.
  EXPECT_EQ(registry.FindByType(typeid(RegisteredProbe)), found);
}

}  // namespace
}  // namespace vel
