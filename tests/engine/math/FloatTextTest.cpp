/*
 * Pins down the text form of numbers in both directions. Format is checked against fixed strings
 * and by reading its output back, and Parse is checked for what it accepts, what it refuses and
 * what it does to its output argument on failure. Table tests fix the exact spelling, and the
 * round-trip tests cover values spread over the number ranges.
 */
#include "engine/math/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::FloatText;

// A number and its text. The formatting test expects the text from the value, and the parsing test
// expects the value from the text.
struct FloatCase {
    float value;
    const char* text;
};

TEST(FloatTextTest, FormatsFloatsInShortestInvariantForm) {
    // Plain digits are used from 0.0001 up to below 1E+15, and an exponent of at least two digits
    // outside that. Digits beyond the shortest form become zeros: 123456789012345 needs only
    // 1.2345679 times 10^14, so it is written 123456790000000.
    const FloatCase cases[] = {
        {2.0f + 0.2f + 0.2f + 0.2f, "2.6000001"},
        {0.1f, "0.1"},
        {10.0f, "10"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {100000.0f, "100000"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {123456789012345.0f, "123456790000000"},
        {-123456789012345.0f, "-123456790000000"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {-2.5e20f, "-2.5E+20"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(FloatText::Format(c.value), c.text) << "expected " << c.text;
    }
}

TEST(FloatTextTest, FormatsDoublesInShortestForm) {
    // Widening 0.1f to double keeps the float's rounding error, so it prints as
    // 0.10000000149011612 and not 0.1. The switch to an exponent at 1E+15 is the same as for
    // floats.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {2.0 / 3.0, "0.6666666666666666"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {-42.0, "-42"},
        {100000000000000.5, "100000000000000.5"},
        {1e15, "1E+15"},
        {1e300, "1E+300"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText::Format(c.value), c.text) << "expected " << c.text;
    }
}

// Every written float reads back bit for bit and uses at most the 9 significant digits a float can need.
TEST(FloatTextTest, FloatsRoundTripAcrossTheWholeRange) {
    // The counter has 64 bits because a 32-bit one would wrap past 0xFFFFFFFF and the loop would
    // never end. The odd step samples about 65,500 bit patterns with varying sign, exponent and
    // low bits.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x10003u) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // The text NaN carries no payload bits, so a NaN could not be compared bit for bit.
        if (std::isnan(value)) continue;
        const std::string text = FloatText::Format(value);
        float back = 0.0f;
        ASSERT_TRUE(FloatText::Parse(text, back)) << text;
        // Comparing bits also tells -0 from 0, which == would not.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
        std::string digits;
        for (char ch : text) {
            // Exponent digits say nothing about precision and are left out of the count.
            if (ch == 'E') break;
            if (ch >= '0' && ch <= '9') digits += ch;
        }
        // Leading and trailing zeros only place the decimal point. 0.00012345 collects 000012345,
        // where first is 4 and last is 8, so 5 digits are significant. A text without a nonzero
        // digit, such as 0, counts as one.
        const std::size_t first = digits.find_first_not_of('0');
        const std::size_t last = digits.find_last_not_of('0');
        const std::size_t significant = first == std::string::npos ? 1 : last - first + 1;
        ASSERT_LE(significant, 9u) << text;
    }
}

TEST(FloatTextTest, DoublesRoundTrip) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already rounded
    // to 2^53 before it is formatted.
    const double values[] = {0.1, 1.0 / 3.0, -1e-300, 123456.789, 9007199254740993.0,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (double value : values) {
        const std::string text = FloatText::Format(value);
        double back = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // from_chars stops at the first character it cannot use, so reaching the end shows that
        // the whole text was a number.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(back, value) << text;
    }
}

TEST(FloatTextTest, ParsesWhatFormatWritesAndOrdinaryNumbers) {
    const FloatCase cases[] = {
        {2.6000001f, "2.6000001"}, {-0.5f, "-0.5"},   {10.0f, "10"},    {1e20f, "1E+20"},
        {1e20f, "1e+20"},          {1e20f, "1e20"},   {1.5e-7f, "1.5E-07"}, {0.5f, ".5"},
        {5.0f, "5."},              {42.0f, "0042"},   {1e-45f, "1E-45"},
    };
    for (const FloatCase& c : cases) {
        float out = 0.0f;
        EXPECT_TRUE(FloatText::Parse(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }

    float out = 1.0f;
    ASSERT_TRUE(FloatText::Parse("-0", out));
    // -0 equals 0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(out == 0.0f && std::signbit(out));
    ASSERT_TRUE(FloatText::Parse("NaN", out));
    EXPECT_TRUE(std::isnan(out));
    ASSERT_TRUE(FloatText::Parse("Infinity", out));
    EXPECT_EQ(out, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(FloatText::Parse("-Infinity", out));
    EXPECT_EQ(out, -std::numeric_limits<float>::infinity());
}

TEST(FloatTextTest, RejectsGarbageAndLeavesTheOutputAlone) {
    const char* const cases[] = {
        "", " ", "-", ".", "abc", " 1", "1 ", "1,5", "1.2.3", "1e", "1e+", "--1", "+1", "0x10",
        "inf", "-inf", "infinity", "nan", "NAN", "Inf", "1e50", "-1e39", "12abc", "1\n",
    };
    for (const char* text : cases) {
        // The 7 is a marker: a failed Parse must not write to it, even for 1e50 and -1e39, which
        // are well formed but beyond the float range.
        float out = 7.0f;
        EXPECT_FALSE(FloatText::Parse(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, 7.0f) << '"' << text << '"';
    }
    // A string_view that stops before further characters only reads what it covers.
    float out = 0.0f;
    const std::string_view partOf = std::string_view("1.25xyz").substr(0, 4);
    ASSERT_TRUE(FloatText::Parse(partOf, out));
    EXPECT_EQ(out, 1.25f);
}

TEST(FloatTextTest, FormatsIntegers) {
    EXPECT_EQ(FloatText::FormatInt(0), "0");
    EXPECT_EQ(FloatText::FormatInt(-42), "-42");
    EXPECT_EQ(FloatText::FormatInt(1234567), "1234567");
    EXPECT_EQ(FloatText::FormatInt(std::numeric_limits<long long>::max()), "9223372036854775807");
    // The lowest value has no positive counterpart in long long, so negating it first would
    // overflow.
    EXPECT_EQ(FloatText::FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

}  // namespace
