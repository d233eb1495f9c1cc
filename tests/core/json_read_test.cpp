/*
 * Pins how JSON becomes C++ values without exceptions. JsonToNumber returns a refusal code and
 * writes its target only on success, while ParseJson reports bad text by returning false, setting
 * its output to null and logging one warning. JsonSnippet prints a value briefly for messages, and
 * the number test also uses it to label its cases.
 */
#include "platform/core/json_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace vel {
namespace {

TEST(JsonReadTest, NumbersAreTakenOnlyWhenTheyFitTheirTarget) {
  struct Case {
    Json value;
    JsonRefusal asInt, asUint, asFloat, asDouble;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The rows sit on the edges of the targets. 2147483648 is one past the int maximum but fits
  // uint32_t, and 1e39 is above the float maximum of about 3.4e38 but fits a double. Loss of
  // precision is no refusal: 18446744073709551615 is taken as a float. A whole double such as 2.0
  // counts as an integer, while true and "3" are not converted.
  const Case cases[] = {
      {3, kJsonTaken, kJsonTaken, kJsonTaken, kJsonTaken},
      {-3, kJsonTaken, kJsonOutOfRange, kJsonTaken, kJsonTaken},
      {2.0, kJsonTaken, kJsonTaken, kJsonTaken, kJsonTaken},
      {2.5, kJsonNotWhole, kJsonNotWhole, kJsonTaken, kJsonTaken},
      {2147483647, kJsonTaken, kJsonTaken, kJsonTaken, kJsonTaken},
      {2147483648LL, kJsonOutOfRange, kJsonTaken, kJsonTaken, kJsonTaken},
      {-2147483649LL, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken, kJsonTaken},
      {4294967296LL, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken, kJsonTaken},
      {18446744073709551615ULL, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken, kJsonTaken},
      {1e39, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken},
      {-1e39, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken},
      {1e300, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonTaken},
      {inf, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange},
      {-inf, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange},
      {std::nan(""), kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange, kJsonOutOfRange},
      {"3", kJsonWrongType, kJsonWrongType, kJsonWrongType, kJsonWrongType},
      {true, kJsonWrongType, kJsonWrongType, kJsonWrongType, kJsonWrongType},
      {nullptr, kJsonWrongType, kJsonWrongType, kJsonWrongType, kJsonWrongType},
      {Json::array({1}), kJsonWrongType, kJsonWrongType, kJsonWrongType, kJsonWrongType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(JsonSnippet(c.value));
    // No row holds 7, so a target that still reads 7 was not written. kJsonTaken converts to
    // false, which is why the checks below run for refusals alone.
    int i = 7;
    uint32_t u = 7;
    float f = 7;
    double d = 7;
    EXPECT_EQ(JsonToNumber(c.value, i), c.asInt);
    EXPECT_EQ(JsonToNumber(c.value, u), c.asUint);
    EXPECT_EQ(JsonToNumber(c.value, f), c.asFloat);
    EXPECT_EQ(JsonToNumber(c.value, d), c.asDouble);
    // A refused value leaves the target as it was.
    if (c.asInt) {
      EXPECT_EQ(i, 7);
    }
    if (c.asUint) {
      EXPECT_EQ(u, 7u);
    }
    if (c.asFloat) {
      EXPECT_EQ(f, 7.0f);
    }
    if (c.asDouble) {
      EXPECT_EQ(d, 7.0);
    }
  }
  int v = 0;
  // Both bounds are inclusive: 31 is taken for the range 0 to 31, and 32 is refused.
  EXPECT_EQ(JsonToNumberIn(Json(32), v, 0, 31), kJsonOutOfRange);
  EXPECT_EQ(JsonToNumberIn(Json(31), v, 0, 31), kJsonTaken);
  EXPECT_EQ(v, 31);
}

TEST(JsonReadTest, TextThatIsNotJsonIsOneWarningAndNeverAnException) {
  struct Case {
    std::string text;
    const char* warning;
  };
  // The 500 brackets are balanced, so that text fails for its depth and not for its syntax. 1e999
  // is well-formed JSON but exceeds what a double can hold.
  const Case cases[] = {
      {R"({"a": [1, 2)", "not valid JSON"},
      {R"({"a": 1e999})", "number overflow"},  // too large for a double
      {R"({"a": -1e999})", "number overflow"},
      {R"({"a": NaN})", "not valid JSON"},
      {R"({"a": Infinity})", "not valid JSON"},
      {"{\"a\": \"\xff\"}", "not valid JSON"},  // not UTF-8
      {std::string(500, '[') + std::string(500, ']'), "nested deeper than"},
      {"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    LogCapture log;
    // Starting from 5 shows that a failed parse overwrites the output with null, unlike
    // JsonToNumber, which leaves its target alone.
    Json j = 5;
    EXPECT_FALSE(ParseJson(c.text, "Scenes/Bad.json", j));
    EXPECT_TRUE(j.is_null());
    ASSERT_EQ(log.Warnings().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the warning begins
    // with the file name.
    EXPECT_EQ(log.Warnings()[0].rfind("Scenes/Bad.json: ", 0), 0u) << log.Warnings()[0];
    EXPECT_TRUE(log.Contains(c.warning)) << log.Warnings()[0];
  }
  Json j;
  // 150 levels are accepted and 500 are refused, so the depth limit lies between them.
  EXPECT_TRUE(ParseJson(std::string(150, '[') + std::string(150, ']'), "deep.json", j));
}

TEST(JsonReadTest, SnippetsAreShortAndPrintBadText) {
  EXPECT_EQ(JsonSnippet(Json(3)), "3");
  EXPECT_EQ(JsonSnippet(Json(-std::numeric_limits<double>::infinity())), "-inf");
  EXPECT_EQ(JsonSnippet(Json(std::nan(""))), "nan");
  // The byte FF cannot occur in UTF-8; it comes out as the three bytes EF BF BD, which keeps the
  // message printable.
  EXPECT_EQ(JsonSnippet(Json("a\xff")), "\"a\xEF\xBF\xBD\"");  // the replacement character
  const std::string longText = JsonSnippet(Json(std::string(500, 'x')));
  EXPECT_LT(longText.size(), 100u);
  EXPECT_EQ(longText.substr(longText.size() - 3), "...");
}

}  // namespace
}  // namespace vel
