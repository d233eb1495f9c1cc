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
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/json_read.h"
#include "platform/core/object.h"
#include "platform/core/utf.h"

namespace vel {

class GameObject;
class Transform;
class World;

// What a loader knows while it fills fields: where it is (for warnings) and how to find objects.
struct LoadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  World* world = nullptr;
  GameObject* root = nullptr;  // a template's root: references are relative to it
  // Why the last read refused its value ("number out of range"...), for the warning; null: wrong type.
  JsonRefusal refusal = nullptr;
  // References, resolved once the whole tree exists, against the context the loader finishes with.
  std::vector<std::function<void(const LoadContext& final)>> deferred;

  GameObject* ResolvePath(const std::string& path) const;
  void Warn(const std::string& what) const;
};

// Enumerations may name their values for the loaders by specialising this with `kNames`, a
// null-terminated list in value order.
template <class E>
struct EnumNames {};
template <class E>
concept NamedEnum = requires {
  EnumNames<E>::kNames;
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
bool ReadField(const Json& j, E& out, LoadContext& ctx) {
  if (j.is_number()) {
    int count = std::numeric_limits<int>::max();
    if constexpr (NamedEnum<E>)
      for (count = 0; EnumNames<E>::kNames[count];) ++count;
    int v = 0;
    if (JsonRefusal r = JsonToNumberIn(j, v, 0, count - 1)) {
      ctx.refusal = r;
      return false;
    }
    out = static_cast<E>(v);
    return true;
  }
  if constexpr (NamedEnum<E>)
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      for (int i = 0; EnumNames<E>::kNames[i]; ++i)
        if (s == EnumNames<E>::kNames[i]) {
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
// the wrong type, or a number that does not fit it, is reported and keeps its value; the others
// still load.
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
    ctx.refusal = nullptr;
    if (!info->read(static_cast<void*>(object), it.value(), ctx))
      ctx.Warn(std::string(ctx.refusal ? ctx.refusal : kJsonWrongType) + ": " + JsonSnippet(it.value()));
    ctx.refusal = nullptr;
    ctx.field = saved;
  }
}

// A list is taken whole or not at all: one bad element leaves `out` as it was.
template <class T>
bool ReadField(const Json& j, std::vector<T>& out, LoadContext& ctx) {
  if (!j.is_array()) return false;
  const size_t deferredBefore = ctx.deferred.size();
  std::vector<T> read(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadField(j[i], read[i], ctx)) {
      ctx.deferred.resize(deferredBefore);  // references into `read` must not outlive it
      return false;
    }
  out = std::move(read);  // the buffer moves, so references already taken into it stay valid
  return true;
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

namespace vel {
// Reads the members of one JSON object for a loader without a field table (atlases, manifests ...).
// An absent member is quiet; a bad one is a warning naming the file, the object path and the member,
// and the target keeps its value either way.
class JsonObject {
 public:
  JsonObject(const Json& j, LoadContext& ctx) : j_(j), ctx_(ctx) {}
  bool IsObject() const { return j_.is_object(); }
  bool Has(const char* key) const { return Find(key) != nullptr; }
  const Json* Find(const char* key) const {
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }

  template <class T>
  bool Read(const char* key, T& out) {
    const Json* v = Find(key);
    if (!v) return false;
    std::string saved = ctx_.field;
    ctx_.field = key;
    ctx_.refusal = nullptr;
    bool ok = ReadField(*v, out, ctx_);  // every ReadField leaves `out` alone when it refuses
    if (!ok) ctx_.Warn(std::string(ctx_.refusal ? ctx_.refusal : kJsonWrongType) + ": " + JsonSnippet(*v));
    ctx_.refusal = nullptr;
    ctx_.field = saved;
    return ok;
  }
  // A number that must also lie within [low, high].
  template <class T>
  requires std::is_arithmetic_v<T>
  bool ReadIn(const char* key, T& out, T low, T high) {
    T read = out;
    if (!Read(key, read)) return false;
    if (!(read >= low && read <= high)) {
      Warn(key, std::string(kJsonOutOfRange) + ": " + JsonSnippet(*Find(key)));
      return false;
    }
    out = read;
    return true;
  }
  // A warning about one member.
  void Warn(const char* key, const std::string& what) {
    std::string saved = ctx_.field;
    ctx_.field = key;
    ctx_.Warn(what);
    ctx_.field = saved;
  }

 private:
  const Json& j_;
  LoadContext& ctx_;
};
}  // namespace vel
