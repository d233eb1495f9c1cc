/*
 * Converts JSON values into typed fields for the loaders. An overload checks the value's shape and
 * returns false on a mismatch; a refused number also leaves its reason in ctx.refusal, which the
 * caller turns into a warning. Object references take a second route: ReadObjectPath only queues a
 * closure in ctx.deferred, and the loader has to run those closures with its final context once
 * the tree exists. Until then the target field must stay at the same address.
 */
#include "platform/core/field_table.h"

#include "platform/base/hex.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace vel {

// With a root set, the search stays under it and does not fall back to the world. An empty path or
// "." names the root only in that case; without a root, even an empty path goes to the world.
GameObject* LoadContext::ResolvePath(const std::string& path) const {
  if (root) {
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  return world ? world->FindPath(path) : nullptr;
}

// Empty parts are left out, so the longest form reads: file, object "a/b", field "speed": what.
void LoadContext::Warn(const std::string& what) const {
  std::string where = file;
  if (!objectPath.empty()) where += ", object \"" + objectPath + "\"";
  if (!field.empty()) where += ", field \"" + field + "\"";
  Log::Warning(where + ": " + what);
}

// Integers count as flags: 0 is false, 1 or -3 is true, but 1.0 is a float and is refused. The
// unsigned test comes first because is_number_integer() also holds for unsigned values.
bool ReadField(const Json& j, bool& out, LoadContext&) {
  if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_unsigned())
    out = j.get<uint64_t>() != 0;
  else if (j.is_number_integer())
    out = j.get<int64_t>() != 0;
  else
    return false;
  return true;
}

namespace {
template <class T>
bool ReadNumber(const Json& j, T& out, LoadContext& ctx) {
  // A null refusal means success; anything else is kept in ctx so the warning can say more than
  // "wrong type".
  if (JsonRefusal r = JsonToNumber(j, out)) {
    ctx.refusal = r;
    return false;
  }
  return true;
}
}  // namespace

bool ReadField(const Json& j, int& out, LoadContext& ctx) { return ReadNumber(j, out, ctx); }
bool ReadField(const Json& j, uint32_t& out, LoadContext& ctx) { return ReadNumber(j, out, ctx); }
bool ReadField(const Json& j, float& out, LoadContext& ctx) { return ReadNumber(j, out, ctx); }
bool ReadField(const Json& j, double& out, LoadContext& ctx) { return ReadNumber(j, out, ctx); }

bool ReadField(const Json& j, std::string& out, LoadContext&) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool ReadField(const Json& j, std::u16string& out, LoadContext& ctx) {
  if (!j.is_string()) return false;
  bool bad = false;
  out = Utf8ToUtf16(j.get_ref<const std::string&>(), &bad);
  // Still a success: the repaired text is stored, so the caller adds no second warning.
  if (bad) ctx.Warn("text is not UTF-8; bad bytes replaced");
  return true;
}

namespace {
// Every element must be a float that fits; `out` is only written when all of them do.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minimum, LoadContext& ctx) {
  // `n` may be at most 4, the size of the scratch array below. Elements past j.size() are not
  // written, so the caller's initial values serve as defaults.
  if (!j.is_array() || j.size() < minimum || j.size() > n) return false;
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i)
    if (JsonRefusal r = JsonToNumber(j[i], v[i])) {
      ctx.refusal = r;
      return false;
    }
  for (size_t i = 0; i < j.size(); ++i) out[i] = v[i];
  return true;
}
}  // namespace

bool ReadField(const Json& j, Vector2& out, LoadContext& ctx) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2, ctx)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadField(const Json& j, Vector3& out, LoadContext& ctx) {
  float v[3] = {0, 0, 0};
  // Two numbers are enough: [3, 4] gives (3, 4, 0).
  if (!ReadFloats(j, v, 3, 2, ctx)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadField(const Json& j, Quaternion& out, LoadContext& ctx) {
  float v[3] = {0, 0, 0};
  if (!ReadFloats(j, v, 3, 1, ctx)) return false;
  // One number is a turn about z, so [90] equals [0, 0, 90]. Two numbers are x and y, with z at 0.
  if (j.size() == 1)
    out = Quaternion(glm::radians(Vector3(0, 0, v[0])));
  else
    out = Quaternion(glm::radians(Vector3(v[0], v[1], v[2])));
  return true;
}

bool ReadField(const Json& j, Rect& out, LoadContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  if (!ReadFloats(j, v, 4, 4, ctx)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

namespace {
bool ParseHexByte(const std::string& s, size_t at, uint8_t& out) {
  if (at + 2 > s.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    // The cast keeps bytes above 127 from arriving as negative values. "1f" gives 1 * 16 + 15 =
    // 31.
    int d = HexDigitValue(static_cast<unsigned char>(s[i]));
    if (d < 0) return false;
    v = v * 16 + d;
  }
  out = static_cast<uint8_t>(v);
  return true;
}
}  // namespace

bool ReadField(const Json& j, Color32& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Parsed into a local first, so a bad digit in a later pair leaves `out` untouched. "#FF8000"
    // gives 255, 128, 0 and keeps the default alpha of 255.
    Color32 c{0, 0, 0, 255};
    if (!ParseHexByte(s, 0, c.r) || !ParseHexByte(s, 2, c.g) || !ParseHexByte(s, 4, c.b)) return false;
    if (s.size() == 8 && !ParseHexByte(s, 6, c.a)) return false;
    out = c;
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    int x = 0;
    // Array channels are integers from 0 to 255 here, whereas Color takes its array as floats.
    if (JsonRefusal r = JsonToNumberIn(j[i], x, 0, 255)) {
      ctx.refusal = r;
      return false;
    }
    v[i] = static_cast<uint8_t>(x);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadField(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    // The hex form goes through Color32 and is scaled to 0..1, so 128 becomes about 0.502. The
    // array form below is stored unscaled and unclamped.
    Color32 c;
    if (!ReadField(j, c, ctx)) return false;
    out = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    return true;
  }
  float v[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, v, 4, 3, ctx)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// True means only that the value is null or a string. Null is assigned at once; whether a path
// leads to an object is known when the closure runs, and a miss is then a warning, not a failed
// read.
bool ReadObjectPath(const Json& j, LoadContext& ctx, ObjectAssign assign) {
  if (j.is_null()) {
    assign(nullptr, ctx);
    return true;
  }
  if (!j.is_string()) return false;
  std::string path = j.get<std::string>();
  // A copy is needed because ctx moves on to other fields before the closure runs. Its own
  // deferred list is emptied, or each closure would carry copies of all those queued before it.
  LoadContext where = ctx;  // keeps the file, object and field for the warnings
  where.deferred.clear();
  ctx.deferred.push_back([path, where, assign = std::move(assign)](const LoadContext& final) mutable {
    where.root = final.root;
    // Looked up through `final`, since the root may not have been known when the field was read;
    // where.root is updated so `assign` sees the same root.
    GameObject* go = final.ResolvePath(path);
    if (!go) where.Warn("no object at \"" + path + "\"");
    assign(go, where);
  });
  return true;
}

bool ReadField(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
  // The closure writes through this pointer later, so the field must not move or die first. The
  // vector overload respects this by moving its whole buffer and by dropping the queued closures
  // when an element fails.
  Ref<GameObject>* target = &out;
  return ReadObjectPath(j, ctx, [target](GameObject* go, const LoadContext&) { *target = go; });
}

bool ReadField(const Json& j, Ref<Transform>& out, LoadContext& ctx) {
  Ref<Transform>* target = &out;
  return ReadObjectPath(
      j, ctx, [target](GameObject* go, const LoadContext&) { *target = go ? go->transform() : nullptr; });
}

}  // namespace vel
