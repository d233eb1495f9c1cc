/*
 * Turns JSON text and values into checked C++ values. Parsing goes through TryParseJson, whose
 * callback stops deep nesting and whose handlers turn a failure into a message; ParseJson only
 * adds the warning. The number overloads sort a value by how the parser stored it (unsigned,
 * signed or float) and write the target only on success, so a caller's default survives a refusal.
 * JsonSnippet makes the short text for quoting a value.
 */
#include "platform/core/json_read.h"

#include <cmath>
#include <type_traits>

#include "platform/base/log.h"

namespace vel {
namespace {

// Deeper nesting than any file of ours has; it bounds the recursion of everything that walks a tree.
constexpr int kMaxDepth = 200;
// Thrown by the parse callback. It derives from nothing, so TryParseJson needs a handler of its
// own for it.
struct TooDeep {};

// A number as a double, or false when `j` is not a number.
bool AsDouble(const Json& j, double& out) {
  if (j.is_number_unsigned())
    out = static_cast<double>(j.get<uint64_t>());
  else if (j.is_number_integer())
    out = static_cast<double>(j.get<int64_t>());
  else if (j.is_number_float())
    out = j.get<double>();
  else
    return false;
  return true;
}

// The range is checked in the type the parser stored, before the cast: 4294967296 cast straight to
// a uint32_t would become 0 instead of being refused.
template <class I>
JsonRefusal ToInteger(const Json& j, I& out) {
  constexpr auto lo = std::numeric_limits<I>::lowest();
  constexpr auto hi = std::numeric_limits<I>::max();
  // Must come before is_number_integer, which is true for unsigned values too: 2^63 read there as
  // an int64_t would turn negative.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return kJsonOutOfRange;
    out = static_cast<I>(v);
    return kJsonTaken;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
      if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi)) return kJsonOutOfRange;
    } else {
      if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return kJsonOutOfRange;
    }
    out = static_cast<I>(v);
    return kJsonTaken;
  }
  if (j.is_number_float()) {
    double v = j.get<double>();
    // The bounds as doubles: 2^63 and 2^32 are exact, so `<` keeps the cast defined.
    if (!std::isfinite(v) || v < static_cast<double>(lo) || !(v < static_cast<double>(hi) + 1.0))
      return kJsonOutOfRange;
    // A whole number may be stored as a float: 1e3 is taken as 1000, while 2.5 is refused.
    if (v != std::trunc(v)) return kJsonNotWhole;
    out = static_cast<I>(v);
    return kJsonTaken;
  }
  return kJsonWrongType;
}

}  // namespace

bool TryParseJson(std::string_view text, Json& out, std::string* error) {
  // The outermost container is reported at depth 0, so 200 nested levels pass and the 201st
  // throws. Returning false would only drop that value and parse on.
  auto depthGuard = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxDepth)
      throw TooDeep{};
    return true;
  };
  std::string why;
  try {
    out = Json::parse(text.begin(), text.end(), depthGuard);
    return true;
  } catch (const Json::exception& e) {
    why = e.what();
  } catch (const TooDeep&) {
    why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (error) *error = why;
  // A failed parse leaves null here, not the caller's earlier value.
  out = Json();
  return false;
}

bool ParseJson(std::string_view text, const std::string& file, Json& out) {
  std::string error;
  if (TryParseJson(text, out, &error)) return true;
  Log::Warning(file + ": not valid JSON: " + error);
  return false;
}

std::string JsonSnippet(const Json& j) {
  constexpr size_t kLongest = 80;
  if (j.is_number_float() && !std::isfinite(j.get<double>()))  // JSON itself prints these as null
    return std::isnan(j.get<double>()) ? "nan" : j.get<double>() > 0 ? "inf" : "-inf";
  std::string s;
  try {
    s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    s = "(unprintable)";
  }
  if (s.size() > kLongest) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 79, the cut moves back from 80 to 79 and drops it whole.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    s = s.substr(0, cut) + "...";
  }
  return s;
}

JsonRefusal JsonToNumber(const Json& j, int& out) { return ToInteger(j, out); }
JsonRefusal JsonToNumber(const Json& j, int64_t& out) { return ToInteger(j, out); }
JsonRefusal JsonToNumber(const Json& j, uint32_t& out) { return ToInteger(j, out); }

JsonRefusal JsonToNumber(const Json& j, double& out) {
  double v = 0;
  if (!AsDouble(j, v)) return kJsonWrongType;
  if (!std::isfinite(v)) return kJsonOutOfRange;
  out = v;
  return kJsonTaken;
}

JsonRefusal JsonToNumber(const Json& j, float& out) {
  double v = 0;
  if (!AsDouble(j, v)) return kJsonWrongType;
  // Compared as a double, because casting a value beyond float's range is undefined: 1e39 is
  // refused, 0.1 merely rounds.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return kJsonOutOfRange;
  out = static_cast<float>(v);
  return kJsonTaken;
}

}  // namespace vel
