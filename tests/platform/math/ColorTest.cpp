/*
 * Exercises colour parsing, interpolation and multiplication. Accepted texts form a table that one
 * parameterised test runs through, comparing channel by channel with a small tolerance because the
 * expected values are byte fractions worked out in float. Rejected texts run in a loop that also
 * inspects the output colour, which has to keep what it held before the call. Exact equality is
 * reserved for results that must be one of the input colours.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.hpp"
#include "platform/math/ColorUtility.hpp"

namespace {

// One step of an 8-bit channel, so 0x33 * k is 51 / 255 = 0.2.
constexpr float k = 1.0f / 255.0f;

void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-6f);
    EXPECT_NEAR(c.g, g, 1e-6f);
    EXPECT_NEAR(c.b, b, 1e-6f);
    EXPECT_NEAR(c.a, a, 1e-6f);
}

struct ParseCase {
    const char* text;
    Color expected;
};
// GoogleTest finds this overload through the argument's namespace and shows the text in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class ColorParsesText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ColorParsesText, ToItsChannels) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(GetParam().text, c)) << GetParam().text;
    const Color& e = GetParam().expected;
    ExpectColor(c, e.r, e.g, e.b, e.a);
}

INSTANTIATE_TEST_SUITE_P(
    HexAndNames, ColorParsesText,
    ::testing::Values(ParseCase{"#F00", {1, 0, 0, 1}},                       // short form repeats each digit
                      ParseCase{"#1a2", {0x11 * k, 0xaa * k, 0x22 * k, 1}},  // lower-case hex
                      ParseCase{"#1234", {0x11 * k, 0x22 * k, 0x33 * k, 0x44 * k}},
                      ParseCase{"#336699", {0x33 * k, 0x66 * k, 0x99 * k, 1}},  // alpha 1 when absent
                      ParseCase{"#33669980", {0x33 * k, 0x66 * k, 0x99 * k, 0x80 * k}},
                      ParseCase{"#000000", {0, 0, 0, 1}}, ParseCase{"red", {1, 0, 0, 1}},
                      ParseCase{"cyan", {0, 1, 1, 1}}, ParseCase{"darkblue", {0, 0, 0xa0 * k, 1}},
                      ParseCase{"lightblue", {0xad * k, 0xd8 * k, 0xe6 * k, 1}},
                      ParseCase{"grey", {0x80 * k, 0x80 * k, 0x80 * k, 1}},
                      ParseCase{"gray", {0x80 * k, 0x80 * k, 0x80 * k, 1}}, ParseCase{"orange", {1, 0xa5 * k, 0, 1}},
                      ParseCase{"navy", {0, 0, 0x80 * k, 1}}, ParseCase{"magenta", {1, 0, 1, 1}},
                      ParseCase{"Lime", {0, 1, 0, 1}},  // names ignore case
                      ParseCase{"BLACK", {0, 0, 0, 1}}));

TEST(ColorUtility, RejectsMalformedTextAndLeavesTheOutputUntouched) {
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "336699", "# 336699",
                            "#336699 ", " red", "redd", "re", "transparent", "\xff"}) {
        // Four different fractions, so a write to even one channel before the text is refused
        // would show.
        Color c{0.25f, 0.5f, 0.75f, 0.125f};
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, c)) << '"' << bad << '"';
        ExpectColor(c, 0.25f, 0.5f, 0.75f, 0.125f);
    }
    // An embedded NUL is part of the text, not its end.
    Color c = Color::White();
    // The explicit length keeps the NUL in the view. Built from the pointer alone, the view would
    // end after "red" and parse as a valid name.
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(std::string_view("red\0", 4), c));
    EXPECT_EQ(c, Color::White());
}

TEST(Color, LerpClampsItsFactorAndLerpUnclampedExtrapolates) {
    const Color from{0, 0.5f, 1, 0};
    const Color to{1, 0.5f, 0, 1};
    // Blue runs from 1 to 0, so a quarter of the way is 1 - 0.25 = 0.75; green is equal at both
    // ends and stays put.
    ExpectColor(Color::Lerp(from, to, 0.25f), 0.25f, 0.5f, 0.75f, 0.25f);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    // Twice the way gives blue 1 + 2 * (0 - 1) = -1, so neither the factor nor the resulting
    // channels are held to 0..1.
    ExpectColor(Color::LerpUnclamped(from, to, 2.0f), 2, 0.5f, -1, 2);
}

TEST(Color, MultiplicationScalesOrTintsEveryChannelIncludingAlpha) {
    ExpectColor(Color(0.2f, 0.4f, 0.6f, 0.8f) * 0.5f, 0.1f, 0.2f, 0.3f, 0.4f);
    // Products above 1 are kept: 2 * 0.6 = 1.2.
    ExpectColor(2.0f * Color(0.2f, 0.4f, 0.6f, 0.8f), 0.4f, 0.8f, 1.2f, 1.6f);
    ExpectColor(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0), 0.25f, 0.5f, 0.25f, 0);
}

}  // namespace
