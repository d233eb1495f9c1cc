/*
 * Builds JSON values from C++ initializer lists and by adding to them in place, then compares the
 * dumped text with literals. The first test walks a table of values through Dump; the second grows
 * one value through subscripts and push_back and reads its size and text back.
 */
#include "platform/core/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace vel {
namespace {

TEST(JsonWriterTest, WritesWhatItIsBuiltFrom) {
  // The lowest int64_t has no positive counterpart, so writing it by negating first would
  // overflow.
  const int64_t big = std::numeric_limits<int64_t>::min();
  const struct {
    const char* name;
    JsonValue value;
    const char* text;
  } cases[] = {
      {"null", JsonValue(), "null"},
      {"nullptr", nullptr, "null"},
      {"bools stay bools", {true, false}, "[true,false]"},
      {"numbers", {1, -2, 3u, big, 0.5f, 0.1, size_t{7}}, "[1,-2,3,-9223372036854775808,0.5,0.1,7]"},
      {"a float as the double it is", 0.1f, "0.10000000149011612"},
      {"strings", {"a", std::string("b"), std::string_view("c\"\n")}, R"(["a","b","c\"\n"])"},
      {"pairs of a string and a value are an object", {{"b", 1}, {"a", {2, 3}}}, R"({"a":[2,3],"b":1})"},
      {"a pair alone is an object too", {{"k", nullptr}}, R"({"k":null})"},
      {"anything else is an array", {{"k", 1}, 2}, R"([["k",1],2])"},
      {"an array said outright", JsonValue::Array({JsonValue::Array({"k", 1})}), R"([["k",1]])"},
      {"empty ones", {JsonValue::Array(), JsonValue::Object()}, "[[],{}]"},
      {"bad UTF-8 is replaced, not an error", std::string("a\xff"), "\"a\xef\xbf\xbd\""},
  };
  // The table relies on exact text: 0.5f is exact in binary and prints as 0.5, while 0.1f widened
  // to double prints as 0.10000000149011612.
  for (const auto& c : cases) EXPECT_EQ(c.value.Dump(), c.text) << c.name;
}

TEST(JsonWriterTest, MembersAndItemsAreAddedInPlace) {
  // It starts as null; the first subscript makes it an object, the first push_back makes "list" an
  // array.
  JsonValue out;
  out["list"].push_back(1);
  out["list"].push_back({{"x", 2}});
  out["name"] = "Velmira";
  out["name"] = "again";  // set twice: one member
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(out["list"].size(), 2u);
  EXPECT_TRUE(static_cast<const JsonValue&>(out)["missing"].IsNull());
  EXPECT_EQ(out.size(), 2u);  // reading a missing member of a const value adds nothing
  EXPECT_EQ(out.Dump(), R"({"list":[1,{"x":2}],"name":"again"})");
  EXPECT_EQ(out.Dump(2),
            "{\n  \"list\": [\n    1,\n    {\n      \"x\": 2\n    }\n  ],\n  \"name\": \"again\"\n}");
}

}  // namespace
}  // namespace vel
