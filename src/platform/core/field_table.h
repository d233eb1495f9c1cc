#pragma once
// Editor-set fields: each component names its public members once, and the scene, template and level
// loaders fill them from JSON by that table.
//
//   static void Fields(FieldTable<Friend>& t) {
//     t.Add("speed", &Friend::speed);
//     t.Add("key", &Friend::key);          // Ref<GameObject>: a path in the scene
//   }
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/core/utf.h"

namespace vel {

class GameObject;
class Transform;
class World;
using Json = nlohmann::json;

// What a loader knows while it fills fields: where it is (for warnings) and how to find objects.
struct LoadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  World* world = nullptr;
  GameObject* root = nullptr;  // a template's root: references are relative to it
  // References, resolved once the whole tree exists, against the context the loader finishes with.
  std::vector<std::function<void(const LoadContext& final)>> deferred;

  GameObject* ResolvePath(const std::string& path) const;
  void Warn(const std::string& what) const;
};

// Enumerations may name their values for the loaders by specialising this.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;  // null-terminated list in value order
};

template <class T>
concept HasFields = requires {
  T::Fields;
};
template <class T>
concept HasFromJson = requires(const Json& j, T& v, LoadContext& c) {
  { T::FromJson(j, v, c) } -> std::same_as<bool>;
};

template <class T>
class FieldTable;

struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
};

bool ReadField(const Json& j, bool& out, LoadContext& ctx);
bool ReadField(const Json& j, int& out, LoadContext& ctx);
bool ReadField(const Json& j, float& out, LoadContext& ctx);
bool ReadField(const Json& j, double& out, LoadContext& ctx);
bool ReadField(const Json& j, std::string& out, LoadContext& ctx);
bool ReadField(const Json& j, std::u16string& out, LoadContext& ctx);
bool ReadField(const Json& j, Vector2& out, LoadContext& ctx);
bool ReadField(const Json& j, Vector3& out, LoadContext& ctx);
bool ReadField(const Json& j, Quaternion& out, LoadContext& ctx);  // Euler degrees [x, y, z]
bool ReadField(const Json& j, Color& out, LoadContext& ctx);       // "#RRGGBB[AA]" or [r, g, b, a]
bool ReadField(const Json& j, Color32& out, LoadContext& ctx);
bool ReadField(const Json& j, Rect& out, LoadContext& ctx);  // [x, y, width, height]
bool ReadField(const Json& j, uint32_t& out, LoadContext& ctx);
// A reference field: the path of an object, read now and resolved once the whole tree exists.
// `assign` gets the object, or null (after a warning naming the path when nothing is there).
using ObjectAssign = std::function<void(GameObject* object, const LoadContext& where)>;
bool ReadObjectPath(const Json& j, LoadContext& ctx, ObjectAssign assign);
bool ReadField(const Json& j, Ref<GameObject>& out, LoadContext& ctx);
bool ReadField(const Json& j, Ref<Transform>& out, LoadContext& ctx);  // stored through its object
GameObject* ResolveForRef(const Json& j, LoadContext& ctx, bool& ok);

template <class E>
requires std::is_enum_v<E>
bool ReadField(const Json& j, E& out, LoadContext&) {
  if (j.is_number_integer()) {
    out = static_cast<E>(j.get<int>());
    return true;
  }
  if (j.is_string() && EnumNames<E>::names) {
    const auto& s = j.get_ref<const std::string&>();
    for (int i = 0; EnumNames<E>::names[i]; ++i)
      if (s == EnumNames<E>::names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  }
  return false;
}

template <class T>
requires HasFromJson<T>
bool ReadField(const Json& j, T& out, LoadContext& ctx) { return T::FromJson(j, out, ctx); }

// A reference to a component: a path to its object; the component of that type on it.
template <class T>
requires(!std::is_same_v<T, GameObject> &&
         !std::is_same_v<T, Transform>) bool ReadField(const Json& j, Ref<T>& out, LoadContext& ctx);

template <class T>
bool ReadField(const Json& j, std::vector<T>& out, LoadContext& ctx);

// A plain record with its own field table, given as a JSON object.
template <class T>
requires(HasFields<T> && !HasFromJson<T> &&
         !std::is_base_of_v<Object, T>) bool ReadField(const Json& j, T& out, LoadContext& ctx);

template <class T>
class FieldTable {
 public:
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T>
  void Add(std::string name, M Owner::*member) {
    fields_.push_back({std::move(name), [member](void* object, const Json& value, LoadContext& ctx) {
                         return ReadField(value, static_cast<T*>(object)->*member, ctx);
                       }});
  }
  // Takes in the fields of a base class.
  template <class Base>
  requires std::is_base_of_v<Base, T>
  void Inherit() {
    FieldTable<Base> base;
    Base::Fields(base);
    for (auto& f : base.Fields())
      fields_.push_back({f.name, [read = f.read](void* object, const Json& value, LoadContext& ctx) {
                           return read(static_cast<Base*>(static_cast<T*>(object)), value, ctx);
                         }});
  }
  const std::vector<FieldInfo>& Fields() const { return fields_; }

 private:
  std::vector<FieldInfo> fields_;
};

// Fills `object`'s fields from the JSON object `j` (other keys are left to the caller). A field of
// the wrong type is reported and keeps its value; the others still load.
template <class T>
void ReadFields(const std::vector<FieldInfo>& fields, const Json& j, T* object, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys = {}) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* info = nullptr;
    for (auto& f : fields)
      if (f.name == it.key()) info = &f;
    if (!info) {
      bool ignored = false;
      for (auto& k : ignoredKeys) ignored = ignored || k == it.key();
      if (!ignored) ctx.Warn("unknown field \"" + it.key() + "\"");
      continue;
    }
    std::string saved = ctx.field;
    ctx.field = it.key();
    if (!info->read(static_cast<void*>(object), it.value(), ctx))
      ctx.Warn("wrong type: " + it.value().dump());
    ctx.field = saved;
  }
}

template <class T>
bool ReadField(const Json& j, std::vector<T>& out, LoadContext& ctx) {
  if (!j.is_array()) return false;
  out.clear();
  out.resize(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) ok = ReadField(j[i], out[i], ctx) && ok;
  return ok;
}

template <class T>
requires(HasFields<T> && !HasFromJson<T> &&
         !std::is_base_of_v<Object, T>) bool ReadField(const Json& j, T& out, LoadContext& ctx) {
  if (!j.is_object()) return false;
  FieldTable<T> table;
  T::Fields(table);
  ReadFields(table.Fields(), j, &out, ctx);
  return true;
}

}  // namespace vel

// Component references need GameObject; defined here so every component header can use them.
#include "platform/core/game_object.h"

namespace vel {
template <class T>
requires(!std::is_same_v<T, GameObject> &&
         !std::is_same_v<T, Transform>) bool ReadField(const Json& j, Ref<T>& out, LoadContext& ctx) {
  Ref<T>* target = &out;
  return ReadObjectPath(j, ctx, [target](GameObject* go, const LoadContext& where) {
    T* c = go ? go->template GetComponent<T>() : nullptr;
    if (go && !c) where.Warn("object \"" + go->name + "\" has no such component");
    *target = c;
  });
}
}  // namespace vel
