/*
 * Builds a tree of JSON values and turns it into text. A default value is null and becomes an
 * object or an array at the first operator[] or push_back on it. Dump copies the whole tree into
 * the library's own type through ToLibrary and lets the library print that copy.
 */
#include "platform/core/json_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace vel {
namespace {

nlohmann::json ToLibrary(const JsonValue& v) {
  switch (v.GetKind()) {
    case JsonValue::Kind::Null:
      return nullptr;
    case JsonValue::Kind::Bool:
      return v.BoolValue();
    case JsonValue::Kind::Int:
      return v.IntValue();
    case JsonValue::Kind::Unsigned:
      return v.UnsignedValue();
    case JsonValue::Kind::Float:
      return v.FloatValue();
    case JsonValue::Kind::String:
      return v.StringValue();
    case JsonValue::Kind::Array: {
      nlohmann::json out = nlohmann::json::array();
      for (const JsonValue& item : v.Items()) out.push_back(ToLibrary(item));
      return out;
    }
    case JsonValue::Kind::Object: {
      nlohmann::json out = nlohmann::json::object();
      // The library's default object type sorts its keys, so the text lists members by key, not in
      // the order they were set.
      for (const auto& [key, item] : v.Members()) out[key] = ToLibrary(item);
      return out;
    }
  }
  return nullptr;
}

}  // namespace

JsonValue::JsonValue(std::initializer_list<JsonValue> items) {
  const bool object = std::all_of(items.begin(), items.end(), [](const JsonValue& e) {
    return e.kind_ == Kind::Array && e.items_.size() == 2 && e.items_[0].kind_ == Kind::String;
  });
  // all_of is true for an empty list, so the size check makes that an array. {{"size", {3, 4}}}
  // becomes an object, since its one element is an array of two that starts with a string, while
  // {3, 4} stays an array.
  if (object && items.size() > 0) {
    kind_ = Kind::Object;
    // Going through operator[] keeps keys unique: a repeated key overwrites the earlier value and
    // keeps its place.
    for (const JsonValue& e : items) (*this)[e.items_[0].string_] = e.items_[1];
  } else {
    kind_ = Kind::Array;
    items_.assign(items.begin(), items.end());
  }
}

JsonValue JsonValue::Array(std::initializer_list<JsonValue> items) {
  JsonValue v;
  v.kind_ = Kind::Array;
  v.items_.assign(items.begin(), items.end());
  return v;
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.kind_ = Kind::Object;
  return v;
}

JsonValue& JsonValue::operator[](std::string_view key) {
  if (kind_ == Kind::Null) kind_ = Kind::Object;
  for (auto& [k, v] : members_)
    if (k == key) return v;
  // The returned reference points into the vector, so adding another key to this object can
  // invalidate it.
  members_.emplace_back(std::string(key), JsonValue());
  return members_.back().second;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kNull;
  for (const auto& [k, v] : members_)
    if (k == key) return v;
  return kNull;
}

void JsonValue::push_back(JsonValue v) {
  if (kind_ == Kind::Null) kind_ = Kind::Array;
  items_.push_back(std::move(v));
}

size_t JsonValue::size() const {
  return kind_ == Kind::Array    ? items_.size()
         : kind_ == Kind::Object ? members_.size()
         : kind_ == Kind::Null   ? 0
                                 : 1;
}

std::string JsonValue::Dump(int indent) const {
  return ToLibrary(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vel
