#pragma once
// A JSON value to be written out (the headless dump and its sections): built the way one writes it
// down, and turned into text by the platform's JSON library, so game code needs no library of its own.
//   JsonValue out = {{"open", true}, {"size", {w, h}}, {"name", nullptr}};
//   out["buttons"] = JsonValue::Array();
//   out["buttons"].push_back({{"name", "Start"}});
//   std::string text = out.Dump(2);
// A braced list is an object when every element is a pair whose first is a string (as {"key", value}),
// else an array; JsonValue::Array() and JsonValue::Object() say it outright.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Int, Unsigned, Float, String, Array, Object };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool v) : kind_(Kind::Bool), bool_(v) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, bool>) JsonValue(T v) : kind_(Kind::Int), int_(v) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) JsonValue(T v) : kind_(Kind::Unsigned), unsigned_(v) {}
  template <std::floating_point T>
  JsonValue(T v) : kind_(Kind::Float), float_(static_cast<double>(v)) {}
  JsonValue(const char* v) : kind_(Kind::String), string_(v ? v : "") {}
  JsonValue(std::string v) : kind_(Kind::String), string_(std::move(v)) {}
  JsonValue(std::string_view v) : kind_(Kind::String), string_(v) {}
  JsonValue(std::initializer_list<JsonValue> items);

  static JsonValue Array(std::initializer_list<JsonValue> items = {});
  static JsonValue Object();

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  // An object's member, added (as null) when missing; a null value becomes an object first.
  JsonValue& operator[](std::string_view key);
  // A member, or null when there is none or this is no object.
  const JsonValue& operator[](std::string_view key) const;
  // Appends to an array; a null value becomes an array first.
  void push_back(JsonValue v);
  size_t size() const;

  // The text: compact with indent < 0, else pretty with that many spaces a level. Strings that are not
  // valid UTF-8 have their bad bytes replaced, never an error.
  std::string Dump(int indent = -1) const;

  // For the platform's writer: the parts of each kind.
  bool BoolValue() const { return bool_; }
  int64_t IntValue() const { return int_; }
  uint64_t UnsignedValue() const { return unsigned_; }
  double FloatValue() const { return float_; }
  const std::string& StringValue() const { return string_; }
  const std::vector<JsonValue>& Items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  int64_t int_ = 0;
  uint64_t unsigned_ = 0;
  double float_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;                            // an array's
  std::vector<std::pair<std::string, JsonValue>> members_;  // an object's, in the order first set
};

}  // namespace vel
