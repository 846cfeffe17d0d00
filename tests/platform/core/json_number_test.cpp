// Numbers from data reach a field only when its type holds them exactly enough: no wrap-around,
// no undefined float-to-int conversion, no infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/json_file.h"
#include "platform/core/json_number.h"

namespace gw {
namespace {

// For text that is known to parse: the result is dereferenced without a check.
Json Parse(const char* text) { return *ParseJsonText(text, "n.json"); }

// Turns the outcome into a string, empty on success, so one comparison covers both acceptance and
// the exact message. The type of out selects the range that is tested.
template <class T>
std::string Read(const Json& v, T& out) {
    Status s = ReadNumber(v, out);
    return s ? std::string() : s.error();
}

TEST(JsonNumberTest, IntegersOutsideTheirTypeAreRefusedWithTheValue) {
    struct Case {
        const char* text;
        const char* error;  // "" when taken
        int64_t value;
    };
    // The limits of a 32-bit int and their neighbours one step outside. A fraction of zero is
    // accepted, so 3.0 gives 3, while 2.5 is refused rather than cut to 2. Messages print the
    // parsed value, not the source text, which is why 1e19 comes back as 1e+19.
    const Case ints[] = {
        {"2147483647", "", 2147483647},
        {"-2147483648", "", INT32_MIN},
        {"2147483648", "2147483648 is out of range [-2147483648, 2147483647]", 0},
        {"-2147483649", "-2147483649 is out of range [-2147483648, 2147483647]", 0},
        {"18446744073709551615", "18446744073709551615 is out of range [-2147483648, 2147483647]", 0},
        {"3.0", "", 3},
        {"2.5", "expected a whole number, not 2.5", 0},
        {"1e19", "1e+19 is out of range [-2147483648, 2147483647]", 0},
        {"2147483648.0", "2147483648.0 is out of range [-2147483648, 2147483647]", 0},
        {"\"7\"", "expected a number", 0},
    };
    for (const Case& c : ints) {
        int out = 0;
        EXPECT_EQ(Read(Parse(c.text), out), c.error) << c.text;
        // Tests for an empty message: out is compared only where the number was accepted.
        if (!*c.error) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
    int64_t big = 0;
    EXPECT_EQ(Read(Parse("9223372036854775807"), big), "");
    EXPECT_EQ(big, INT64_MAX);
    // One past the largest int64 still fits an unsigned 64-bit value, so it must be refused by its
    // size and not wrapped to a negative number.
    EXPECT_NE(Read(Parse("9223372036854775808"), big), "");
    EXPECT_NE(Read(Parse("9.3e18"), big), "") << "2^63 and past have no int64";
    uint8_t small = 0;
    // A plain cast would wrap this to 255.
    EXPECT_EQ(Read(Parse("-1"), small), "-1 is out of range [0, 255]");
}

TEST(JsonNumberTest, FloatsRefuseWhatWouldBecomeInfinite) {
    float f = 0;
    // Just below the largest float, about 3.4028e38, so it is accepted.
    EXPECT_EQ(Read(Parse("3.4e38"), f), "");
    EXPECT_EQ(Read(Parse("-1e39"), f), "-1e+39 is out of range of a float");
    // JSON has no NaN, so the message shows the value as null.
    EXPECT_EQ(Read(Json(std::numeric_limits<double>::quiet_NaN()), f), "null is out of range of a float");
    double d = 0;
    EXPECT_EQ(Read(Parse("1e300"), d), "");
    EXPECT_NE(Read(Json(std::numeric_limits<double>::infinity()), d), "");
}

TEST(JsonNumberTest, ReaderErrorsNameFileAndLineAndNeverThrow) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"a\":\n [1e999]}", "n.json:2: unreadable JSON: number overflow parsing '1e999'"},
        {"{\"a\":\n\n [-1e400]}", "n.json:3: unreadable JSON: number overflow parsing '-1e400'"},
        {"[\n" + std::string(513, '[') + std::string(513, ']') + "]", "n.json:2: arrays and objects nested deeper than 512 levels"},
        {"[\"[[[[ in a string do not count\"]", ""},
        {"{\"a\": 1,}", "n.json:1: broken JSON"},
    };
    for (const Case& c : cases) {
        auto r = ParseJsonText(c.text, "n.json");
        // Only as much of the message as the case spells out is compared, so text after it does
        // not matter.
        EXPECT_EQ(r.ok() ? std::string() : r.error().substr(0, std::string(c.error).size()), c.error);
    }
    // Exactly 512 levels is still accepted.
    EXPECT_TRUE(ParseJsonText(std::string(512, '[') + std::string(512, ']'), "n.json").ok());
}

}  // namespace
}  // namespace gw
