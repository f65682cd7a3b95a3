/*
 * Checks what an AssetError says when JSON text is broken or read as the wrong thing. One half
 * feeds broken texts to ParseObject and compares the file, the path and the start of the
 * expectation the error carries. The other half parses a good text, puts a JsonCursor over the
 * root and compares values or whole messages. The root stays in a local for the length of the
 * test, so the cursors made over it have something to read. Paths are JSON Pointers: the root is
 * the empty string and list places count from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonCursor.hpp"

namespace {

struct Broken {
    const char* name;
    const char* text;
    const char* path;      // where the error points
    const char* expected;  // how what() says it, from its start
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Broken. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class JsonCursorParse : public ::testing::TestWithParam<Broken> {};

TEST_P(JsonCursorParse, FailsAtThePlaceItBroke) {
    try {
        JsonCursor::ParseObject(GetParam().text, "f.json");
        FAIL() << "parsed";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "f.json");
        EXPECT_EQ(e.path(), GetParam().path);
        // A find result of 0 means the text starts with the wanted words, which leaves the tail
        // free, such as the detail after "well-formed JSON (".
        EXPECT_EQ(e.expected().find(GetParam().expected), 0u) << e.expected();
    }
}

// The path names the value being read when the parse failed. After the comma in {"a": "x", no new
// key is known yet, so it falls back to the root. A bad first element is reported at the list
// itself, /l, while a later one gets its index: in [[1], 2, tru] that is /l/2. In a key, ~ is
// written ~0 and / is written ~1, so x/y~ becomes /x~1y~0. 1e400 is valid JSON but lies beyond the
// largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonCursorParse,
    ::testing::Values(Broken{"Empty", "", "", "well-formed JSON ("},
                      Broken{"InAString", R"({"a": "x)", "/a", "well-formed JSON"},
                      Broken{"AfterAMember", R"({"a": "x",)", "", "well-formed JSON"},
                      Broken{"FirstInAList", R"({"l": [tru, 1]})", "/l", "well-formed JSON"},
                      Broken{"LaterInAList", R"({"l": [[1], 2, tru]})", "/l/2", "well-formed JSON"},
                      Broken{"DeepInAList", R"({"maps": [{"n": 1}, {"n": tru}]})", "/maps/1/n", "well-formed JSON"},
                      Broken{"TrailingText", R"({"a": 1} {})", "", "well-formed JSON"},
                      Broken{"DuplicateKey", R"({"a": 1, "b": {"c": 2, "c": 3}})", "/b/c", "each key only once"},
                      Broken{"DuplicateEscapedKey", R"({"x/y~": 1, "x/y~": 2})", "/x~1y~0", "each key only once"},
                      Broken{"NumberTooLarge", R"({"a": {"b": 1e400}})", "/a/b", "a number no larger than"},
                      Broken{"NegativeTooLarge", R"({"l": [1, -1e400]})", "/l/1", "a number no larger than"},
                      Broken{"NotAnObject", "[1, 2]", "", "an object"}),
    [](const auto& info) { return info.param.name; });

TEST(JsonCursor, KeysRepeatedInSeparateObjectsAreFine) {
    const auto root = JsonCursor::ParseObject(R"({"a": {"k": 1}, "b": {"k": 2}, "l": [{"k": 3}, {"k": 4}]})", "f");
    EXPECT_EQ(root["l"][1]["k"], 4);
}

// What a read of the wrong thing says, and where.
TEST(JsonCursor, ReadsNameTheMemberAndWhatWasExpected) {
    const auto root = JsonCursor::ParseObject(
        R"({"n": 3.5, "big": 18446744073709551615, "neg": -1, "list": [1, 2], "c": "#zz", "t": 1, "extra": 0})", "f");
    const JsonCursor c(root, "f");
    // Runs one read and returns the message of its AssetError. A read that wrongly succeeds gives
    // "no failure", which then shows up in the comparison; other exception types pass through and
    // fail the test.
    auto failure = [](auto read) -> std::string {
        try {
            read();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_EQ(failure([&] { c.At("n").IntegerIn(1, 9); }), "f: at /n: expected a whole number from 1 to 9");
    EXPECT_EQ(failure([&] { c.At("big").Integer(); }),
              "f: at /big: expected a whole number from -2147483648 to 2147483647");
    // The value is 2^64 - 1, so the same member that Integer and Long refuse is still a good
    // Unsigned.
    EXPECT_EQ(c.At("big").Unsigned(), UINT64_MAX);
    EXPECT_EQ(failure([&] { c.At("neg").Unsigned(); }),
              "f: at /neg: expected a whole number from 0 to 18446744073709551615");
    EXPECT_EQ(failure([&] { c.At("neg").UnsignedIn(1, 9); }), "f: at /neg: expected a whole number from 1 to 9");
    EXPECT_EQ(failure([&] { c.At("big").Long(); }),
              "f: at /big: expected a whole number from -9223372036854775808 to 9223372036854775807");
    EXPECT_EQ(failure([&] { c.At("n").Long(); }).find("f: at /n: expected a whole number"), 0u);
    EXPECT_EQ(failure([&] { c.At("list").Size(3, 3); }), "f: at /list: expected an array of exactly 3 elements");
    // The error sits on the list and not on /list/2, because that element does not exist; index 2
    // needs three elements.
    EXPECT_EQ(failure([&] { c.At("list")[2]; }), "f: at /list: expected an array of at least 3 elements");
    EXPECT_EQ(failure([&] { c.At("list").Triple(0, 9); }), "f: at /list: expected three numbers [x, y, z]");
    // Two elements are the right count for a pair, and 1 is allowed since the range includes its
    // ends. The 2 is what fails, so the path goes down to /list/1.
    EXPECT_EQ(failure([&] { c.At("list").Pair(0, 1); }), "f: at /list/1: expected a number from 0 to 1");
    EXPECT_EQ(failure([&] { c.At("c").HtmlColour(); }).find("f: at /c: expected an HTML colour"), 0u);
    // The second argument replaces the expectation in the message for a missing member.
    EXPECT_EQ(failure([&] { c.At("missing", "the thing's size"); }), "f: at /missing: expected the thing's size");
    EXPECT_EQ(failure([&] {
                  c.OnlyKeys({"n", "big", "neg", "list", "c", "t"});
              }),
              "f: at /extra: expected no such member here (known: n, big, neg, list, c, t)");
    EXPECT_EQ(failure([&] { c.At("t").String(); }), "f: at /t: expected a text");
    EXPECT_EQ(JsonCursor::Describe(root["list"]), "a list");
}

// The whole 64-bit ranges read as themselves, and one past either end is refused, not wrapped.
TEST(JsonCursor, WholeNumbersReadTheirWholeRangeAndNoFurther) {
    const auto root = JsonCursor::ParseObject(
        R"({"most": 9223372036854775807, "least": -9223372036854775808, "past": 9223372036854775808})", "f");
    const JsonCursor c(root, "f");
    EXPECT_EQ(c.At("most").Long(), INT64_MAX);
    EXPECT_EQ(c.At("least").Long(), INT64_MIN);
    // The cast comes before the addition because INT64_MAX + 1 in signed arithmetic would
    // overflow.
    EXPECT_EQ(c.At("past").Unsigned(), uint64_t(INT64_MAX) + 1);
    EXPECT_THROW(c.At("past").Long(), AssetError);
    EXPECT_THROW(c.At("least").Unsigned(), AssetError);
}

TEST(JsonCursor, CurvesTakeBothKeyForms) {
    // The first key is a [time, value] pair, the second an object that leaves out its outgoing
    // tangent. Both reads below fall exactly on a key, so the tangents have no say in the result.
    const auto root = JsonCursor::ParseObject(R"({"k": [[0, 0], {"time": 1, "value": 1, "inTangent": 2}]})", "f");
    const AnimationCurve curve = JsonCursor(root, "f").At("k").Curve();
    EXPECT_EQ(curve.Evaluate(1), 1.0f);
    EXPECT_EQ(curve.Evaluate(0), 0.0f);
}

}  // namespace
