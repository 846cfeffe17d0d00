/*
 * Pins down how scenario values are printed and compared, with a table of cases for each of the
 * two functions. FormatValue is checked for exact text, ValueMatches for a yes or no between an
 * expected value and an actual one. An expected value may be plain or an object that acts as a
 * matcher, such as "near" or "starts".
 */
#include "app/scenario/compare.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace gw {
namespace {

// Negative zero loses its sign, and whole floats lose their decimal point, also inside arrays. A
// float 0.1 prints as 0.1, not as the longer digits it has when widened to a double.
TEST(ScenarioCompareTest, FormatsFloatsAsTheirShortestTextWholeNumbersBareAndOtherValuesAsJson) {
    struct Case {
        Json value;
        const char* text;
    } cases[] = {
        {Json(0.1f), "0.1"},
        {Json(2.0f), "2"},
        {Json(10.0), "10"},
        {Json(-3.0f), "-3"},
        {Json(-0.0f), "0"},
        {Json(1e20f), "1e+20"},
        {Json(0.1), "0.1"},  // a double no float holds keeps its own shortest text
        {Json(1.0 / 3), "0.3333333333333333"},
        {Json(3), "3"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
        {Json("a \"b\""), "\"a \\\"b\\\"\""},
        {Json::array({0.25f, 1.5f, 3.0f}), "[0.25,1.5,3]"},
        {Json{{"ref", "Canvas/Go"}}, "{\"ref\":\"Canvas/Go\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatValue(c.value), c.text) << c.value.dump();
}

// Integers and floats compare by value, but a boolean or a string never equals a number in these
// cases. Text matchers refuse a number too: "starts" with "1" does not match 12. Matchers nest:
// "has" passes when one element fits its inner matcher, and an array may mix matchers with plain
// values.
TEST(ScenarioCompareTest, MatchesByKind) {
    // The tolerance applies to each element of an array: against 0 and 1 with 0.01, 0.995 is off
    // by 0.005 and passes, while 0.98 is off by 0.02 and fails the whole array.
    auto near = [](Json x, double tol) { return Json{{"near", x}, {"tol", tol}}; };
    struct Case {
        Json expected, actual;
        bool match;
    } cases[] = {
        {Json(1), Json(1), true},
        {Json(1), Json(2), false},
        {Json(1), Json(1.0f), true},
        {Json(0.1), Json(0.1f), true},  // written as a double, held as a float
        {Json(0.1), Json(0.1000001f), false},
        {Json(1), Json(true), false},
        {Json(true), Json(true), true},
        {Json("x"), Json("x"), true},
        {Json("1"), Json(1), false},
        {Json(nullptr), Json(nullptr), true},
        {Json(nullptr), Json(0), false},
        {Json::array({1, 2, 3}), Json::array({1.0f, 2.0f, 3.0f}), true},
        {Json::array({1, 2}), Json::array({1, 2, 3}), false},
        {near(20, 0.001), Json(20.0009f), true},
        {near(20, 0.001), Json(20.002f), false},
        {near(20, 0.001), Json("20"), false},
        {near(Json::array({0, 1}), 0.01), Json::array({0.005f, 0.995f}), true},
        {near(Json::array({0, 1}), 0.01), Json::array({0.005f, 0.98f}), false},
        {Json::array({near(1, 0.5), 2}), Json::array({1.4f, 2}), true},
        {Json{{"ref", "A"}}, Json{{"ref", "A"}}, true},
        {Json{{"ref", "A"}}, Json{{"ref", "B"}}, false},
        {Json{{"ref", "A"}}, Json(nullptr), false},
        {Json{{"starts", "Lifter"}}, Json("Lifter y: 2"), true},
        {Json{{"starts", "Lifter"}}, Json("The Lifter"), false},
        {Json{{"starts", "1"}}, Json(12), false},
        {Json{{"contains", "y: "}}, Json("Lifter y: 2"), true},
        {Json{{"contains", "z"}}, Json("Lifter y: 2"), false},
        {Json{{"length", 2}}, Json::array({"a", "b"}), true},
        {Json{{"length", 2}}, Json::array({"a"}), false},
        {Json{{"length", 0}}, Json("ab"), false},
        {Json{{"has", "b"}}, Json::array({"a", "b"}), true},
        {Json{{"has", "c"}}, Json::array({"a", "b"}), false},
        {Json{{"has", Json{{"starts", "http://x/"}}}}, Json::array({"https://y", "http://x/p"}), true},
        {Json{{"has", 1}}, Json(1), false},
        {Json::array({Json{{"contains", "banner"}}, "native"}), Json::array({"banner 0001", "native"}), true},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the message prints both sides to
    // identify the row.
    for (const Case& c : cases)
        EXPECT_EQ(ValueMatches(c.expected, c.actual), c.match) << c.expected.dump() << " vs " << c.actual.dump();
}

}  // namespace
}  // namespace gw
