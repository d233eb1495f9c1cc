#pragma once
// Scenes and templates are JSON trees of objects:
//   {"objects": [ {"name": "Player", "tag": "Player", "layer": 8, "active": true,
//                  "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//                  "template": "Prefabs/Friend",          (optional: build this template here)
//                  "components": [ {"type": "BoxCollider", "enabled": true, "size": [1, 2, 1]} ],
//                  "children": [ ... ] } ] }
// A template file holds one object (the root) or {"objects": [one object]}.
// Position, rotation (Euler degrees) and scale are local. A reference field holds the path of an
// object: from a root in a scene ("Camera/GameMenu/Inventory"), from the template's root in a
// template ("." is the root itself). Bad content is reported with the file, the object path and the
// field, and the rest loads.
#include <string>
#include <vector>

#include "platform/core/field_table.h"

namespace vel {

class World;
class GameObject;
class Transform;

class SceneLoader {
 public:
  static bool LoadScene(World& world, const std::string& path);
  static GameObject* Instantiate(World& world, const std::string& templatePath, Transform* parent);
  // Builds an object tree under `parent`; lifecycle waits for Finish.
  static GameObject* BuildObject(World& world, const Json& j, Transform* parent, LoadContext& ctx);
  // Adds one component described by `j` (or fills the one of that type that the object has).
  static void ApplyComponent(GameObject* go, const Json& j, LoadContext& ctx);
  // Resolves the references and runs creation and enabling for the built trees.
  static void Finish(LoadContext& ctx, const std::vector<GameObject*>& roots);
  static void ForgetTemplates();

 private:
  static const Json* LoadTemplate(const std::string& path);
};

std::string ObjectPath(const GameObject* go);

}  // namespace vel
