#pragma once
// Checked JSON: the one way the loaders parse text and turn JSON values into numbers and strings.
// Nothing here throws. A value that does not fit its target (wrong type, infinite, NaN, too large,
// a string where a number belongs) is refused with a reason, and the target keeps what it held.
//
//   Json j;
//   if (!ParseJson(text, file, j)) return false;   // one warning naming the file and the place
//   LoadContext ctx;  ctx.file = file;
//   JsonObject o(j, ctx);                           // warnings name file, object path and field
//   o.Read("fps", clip.fps);                        // absent: quiet; bad: a warning, fps unchanged
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vel {

using Json = nlohmann::json;

// Parses `text`; on failure (bad syntax, a number too large for a double, nesting too deep) writes one
// warning "<file>: not valid JSON: <where>" and answers false.
bool ParseJson(std::string_view text, const std::string& file, Json& out);
// The same without the warning: false, and the reason in `error` when given.
bool TryParseJson(std::string_view text, Json& out, std::string* error = nullptr);

// A short, always printable form of a value for warnings (never throws on bad UTF-8).
std::string JsonSnippet(const Json& j);

// Why a value was refused; empty when it was taken.
using JsonRefusal = const char*;
inline constexpr JsonRefusal kJsonTaken = nullptr;
// Arrays, so each reason has one address in the whole program and refusals compare by pointer.
inline constexpr char kJsonWrongType[] = "wrong type";
inline constexpr char kJsonOutOfRange[] = "number out of range";
inline constexpr char kJsonNotWhole[] = "not a whole number";

// A finite number within [lowest, highest] of the target type; integers must be whole.
JsonRefusal JsonToNumber(const Json& j, int& out);
JsonRefusal JsonToNumber(const Json& j, int64_t& out);
JsonRefusal JsonToNumber(const Json& j, uint32_t& out);
JsonRefusal JsonToNumber(const Json& j, float& out);
JsonRefusal JsonToNumber(const Json& j, double& out);
// Also within [low, high].
template <class T>
JsonRefusal JsonToNumberIn(const Json& j, T& out, T low, T high) {
  T v{};
  if (JsonRefusal r = JsonToNumber(j, v)) return r;
  if (!(v >= low && v <= high)) return kJsonOutOfRange;
  out = v;
  return kJsonTaken;
}

}  // namespace vel
