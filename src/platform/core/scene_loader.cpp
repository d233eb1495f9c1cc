/*
 * Builds game objects from JSON scenes and templates in two phases. BuildObject first creates the
 * whole tree and fills its components, calling itself for children and templates, while work that
 * needs other objects is queued in the LoadContext. Finish then runs that queue and afterwards the
 * creation step, parents before children. Parsed templates stay in a cache shared by the whole
 * program until ForgetTemplates, and failed ones are remembered there as null.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <map>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace vel {
namespace {

// LoadTemplate hands out pointers into this map, and they are still in use while nested templates
// are added. That works because a std::map does not move its entries on insertion; clearing it
// ends every such pointer.
std::map<std::string, Json>& TemplateCache() {
  static std::map<std::string, Json> cache;
  return cache;
}

// A scene named on the command line may be a file anywhere; what content refers to (templates) is
// read from the assets only.
bool ParseFile(const std::string& path, Json& out, bool fromDiskToo) {
  std::string text;
  std::string resolved = Resources::Resolve(path, {".json"});
  // When nothing resolves, the path is tried as given, which lets a scene be read from disk and
  // otherwise gives the read that sets the failure reason.
  const std::string name = resolved.empty() ? path : resolved;
  if (!(fromDiskToo ? Resources::ReadTextAnywhere(name, text) : Resources::ReadText(name, text))) {
    Log::Warning(path + ": file " + Resources::LastReadFailure());
    return false;
  }
  return ParseJson(text, path, out);
}

void RunCreationTree(GameObject* go) {
  // An inactive or destroyed object stops the walk, so nothing below it is created here either.
  // The test is made on arrival, so it sees what a parent's creation has just changed.
  if (go->IsDestroyed() || !go->ActiveInHierarchy()) return;
  go->RunCreation();
  auto children = go->transform()->Children();
  for (Transform* c : children) RunCreationTree(c->gameObject());
}

}  // namespace

std::string ObjectPath(const GameObject* go) {
  VEL_ASSERT(go, "ObjectPath of no object");
  if (!go) return "(no object)";
  std::string path = go->name;
  // Walks up and puts each parent's name in front: "Inventory", then "GameMenu/Inventory", then
  // "Camera/GameMenu/Inventory".
  for (const Transform* t = go->transform()->Parent(); t; t = t->Parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

const Json* SceneLoader::LoadTemplate(const std::string& path) {
  auto& cache = TemplateCache();
  auto it = cache.find(path);
  // A null entry marks an earlier failure, so a bad template is warned about once and not read
  // again. The key is the path as written, so the same file named with and without ".json" has two
  // entries.
  if (it != cache.end()) return it->second.is_null() ? nullptr : &it->second;
  Json j;
  if (!Resources::IsResourcePath(path)) {
    Log::Warning(path + ": a template is named by its path inside the assets; not read");
    cache[path] = nullptr;
    return nullptr;
  }
  if (!ParseFile(path, j, false)) {
    cache[path] = nullptr;
    return nullptr;
  }
  if (j.is_object() && j.contains("objects")) {
    if (!j["objects"].is_array() || j["objects"].size() != 1) {
      Log::Warning(path + ": a template holds exactly one root object");
      cache[path] = nullptr;
      return nullptr;
    }
    // Copied out first, because the element belongs to j, which is about to be overwritten.
    Json root = j["objects"][0];
    j = root;
  }
  if (!j.is_object()) {
    Log::Warning(path + ": a template is one JSON object");
    cache[path] = nullptr;
    return nullptr;
  }
  return &(cache[path] = std::move(j));
}

void SceneLoader::ForgetTemplates() { TemplateCache().clear(); }

void SceneLoader::ApplyComponent(GameObject* go, const Json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ctx.Warn("a component needs a \"type\"");
    return;
  }
  std::string type = j["type"].get<std::string>();  // checked just above
  const ComponentType* info = ComponentRegistry::Instance().Find(type);
  if (!info) {
    ctx.Warn("unknown component type \"" + type + "\"");
    return;
  }
  Component* target = nullptr;
  for (auto& c : go->Components()) {
    const Component& existing = *c;
    // Compares the exact runtime class, so a derived component does not match. Two entries of one
    // type in a list therefore fill the same component, the second laid over the first; this is
    // also how an object adjusts a component that its template brought.
    if (std::type_index(typeid(existing)) == info->type && !c->removed) target = c.get();
  }
  if (!target) target = go->Attach(info->create(), false);
  std::string savedField = ctx.field;
  ReadFields(info->fields, j, target, ctx, {"type", "enabled"});
  ctx.field = savedField;
  JsonObject o(j, ctx);
  bool enabled = true;
  // Touched only when the key is present, so a component from a template otherwise keeps its
  // state.
  if (o.Read("enabled", enabled)) target->SetEnabled(enabled);
}

GameObject* SceneLoader::BuildObject(World& world, const Json& j, Transform* parent, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Warn("an object must be a JSON object");
    return nullptr;
  }
  JsonObject o(j, ctx);
  std::string name = "GameObject";
  const bool named = o.Read("name", name);
  std::string savedPath = ctx.objectPath;
  ctx.objectPath = savedPath.empty() ? name : savedPath + "/" + name;

  GameObject* go = nullptr;
  static std::vector<std::string> templatesInProgress;  // a template that holds itself would never end
  std::string tpl;
  if (o.Read("template", tpl)) {
    // If A's tree names B and B's names A, the list holds A and B when A comes up again. That
    // inner object is then made without a template, and loading goes on.
    bool cycle =
        std::find(templatesInProgress.begin(), templatesInProgress.end(), tpl) != templatesInProgress.end();
    const Json* tj = cycle ? nullptr : LoadTemplate(tpl);
    if (cycle) ctx.Warn("template \"" + tpl + "\" holds itself; not built again");
    if (tj) {
      templatesInProgress.push_back(tpl);
      // The template gets its own context, so its warnings carry its file name and its object
      // paths start at its own root.
      LoadContext inner;
      inner.file = tpl;
      inner.world = &world;
      go = BuildObject(world, *tj, parent, inner);
      templatesInProgress.pop_back();
      if (go) {
        inner.root = go;
        // The template's queued work runs now, before this object's own name, components and
        // children are laid over the tree, so its paths meet the tree that its file describes.
        for (auto& d : inner.deferred) d(inner);
      }
    } else if (!cycle) {
      ctx.Warn("template \"" + tpl + "\" could not be loaded");
    }
  }
  if (!go) go = world.CreateObject(name, parent);
  // Only a name given in the JSON replaces the template's; the default "GameObject" must not.
  if (named) go->name = name;

  o.Read("tag", go->tag);
  int layer = 0;
  if (o.ReadIn("layer", layer, 0, 31)) go->SetLayer(layer);
  Transform* t = go->transform();
  Vector3 v;
  Quaternion q;
  if (o.Read("position", v)) t->SetLocalPosition(v);
  if (o.Read("rotation", q)) t->SetLocalRotation(q);
  v = Vector3(1, 1, 1);
  if (o.Read("scale", v)) t->SetLocalScale(v);
  bool active = true;
  if (o.Read("active", active)) go->SetActive(active);
  if (const Json* list = o.Find("components")) {
    if (list->is_array())
      for (auto& cj : *list) ApplyComponent(go, cj, ctx);
    else
      o.Warn("components", std::string(kJsonWrongType) + ": " + JsonSnippet(*list));
  }
  if (const Json* list = o.Find("children")) {
    // Children are added to those a template already built, not matched with them. They share ctx,
    // so their queued work waits for the same Finish.
    if (list->is_array())
      for (auto& cj : *list) BuildObject(world, cj, t, ctx);
    else
      o.Warn("children", std::string(kJsonWrongType) + ": " + JsonSnippet(*list));
  }
  ctx.objectPath = savedPath;
  return go;
}

void SceneLoader::Finish(LoadContext& ctx, const std::vector<GameObject*>& roots) {
  // Moved out first, so that a step which queues more work cannot disturb the loop. All queued
  // steps run before any creation, and a root is null where its JSON was not an object.
  auto deferred = std::move(ctx.deferred);
  ctx.deferred.clear();
  for (auto& d : deferred) d(ctx);
  for (GameObject* r : roots)
    if (r) RunCreationTree(r);
}

bool SceneLoader::LoadScene(World& world, const std::string& path) {
  Json j;
  if (!ParseFile(path, j, true)) return false;
  LoadContext ctx;
  ctx.file = path;
  ctx.world = &world;
  const Json* objects = &j;
  if (j.is_object()) {
    if (!j.contains("objects") || !j["objects"].is_array()) {
      Log::Warning(path + ": a scene needs an \"objects\" list");
      return false;
    }
    objects = &j["objects"];
  } else if (!j.is_array()) {
    Log::Warning(path + ": a scene needs an \"objects\" list");
    return false;
  }
  // The checks above come first, so a refused scene leaves the world untouched. The flag is
  // cleared again before Finish, so creation code runs with it off.
  world.SetBuilding(true);
  std::vector<GameObject*> roots;
  // One context serves all roots, so an object can refer to one in a root that is built later.
  for (auto& oj : *objects) roots.push_back(BuildObject(world, oj, nullptr, ctx));
  world.SetBuilding(false);
  Finish(ctx, roots);
  return true;
}

GameObject* SceneLoader::Instantiate(World& world, const std::string& templatePath, Transform* parent) {
  const Json* tj = LoadTemplate(templatePath);
  if (!tj) return nullptr;
  LoadContext ctx;
  ctx.file = templatePath;
  ctx.world = &world;
  world.SetBuilding(true);
  GameObject* go = BuildObject(world, *tj, parent, ctx);
  world.SetBuilding(false);
  // Set before Finish, whose queued steps receive this context and may look up paths from the
  // template's root.
  ctx.root = go;
  Finish(ctx, {go});
  return go;
}

}  // namespace vel
