/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, which ignore the
 * locale. Formatting takes the shortest scientific form apart into digits and exponent, then lays
 * them out in plain or E notation. Parsing handles the special names itself, screens the first
 * character and requires the rest to be consumed whole.
 */
#include "engine/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Decimal exponents written without scientific notation.
constexpr int kPlainMinExponent = -4;
constexpr int kPlainMaxExponent = 14;

// Instantiated per type because the shortest digits depend on it: 0.1f gives "0.1", but widened to
// double it would give "0.10000000149011612".
template <typename T>
std::string FormatShortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The shortest round-trip digits, as d.ddde±XX.
    char scientific[64];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, value,
                                      std::chars_format::scientific);
    const char* p = scientific;
    const char* const end = result.ptr;

    // The sign comes from the text, not from a comparison, so negative zero keeps it and becomes
    // "-0".
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[40];
    int digitCount = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') digits[digitCount++] = *p;
    }
    int exponent = 0;
    // from_chars accepts '-' but not '+', so the plus of "e+20" is stepped over.
    if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

    char text[64];
    int n = 0;
    if (negative) text[n++] = '-';
    if (exponent >= kPlainMinExponent && exponent <= kPlainMaxExponent) {
        if (exponent >= 0) {
            // 1500 arrives as digits 15 with exponent 3, and zeros fill the two missing places.
            for (int i = 0; i <= exponent; ++i) text[n++] = i < digitCount ? digits[i] : '0';
            if (digitCount > exponent + 1) {
                text[n++] = '.';
                for (int i = exponent + 1; i < digitCount; ++i) text[n++] = digits[i];
            }
        } else {
            text[n++] = '0';
            text[n++] = '.';
            // 0.00015 has digits 15 and exponent -4, so three zeros follow the point.
            for (int i = -1; i > exponent; --i) text[n++] = '0';
            for (int i = 0; i < digitCount; ++i) text[n++] = digits[i];
        }
    } else {
        text[n++] = digits[0];
        if (digitCount > 1) {
            text[n++] = '.';
            for (int i = 1; i < digitCount; ++i) text[n++] = digits[i];
        }
        text[n++] = 'E';
        text[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // to_chars writes no leading zero, so an exponent of 7 is padded to "07".
        if (magnitude < 10) text[n++] = '0';
        n = static_cast<int>(std::to_chars(text + n, text + sizeof text, magnitude).ptr - text);
    }
    return std::string(text, static_cast<std::size_t>(n));
}

}  // namespace

std::string FloatText::Format(float value) { return FormatShortest(value); }

std::string FloatText::Format(double value) { return FormatShortest(value); }

std::string FloatText::Format(const Vector3& v) {
    return "(" + Format(v.x) + ", " + Format(v.y) + ", " + Format(v.z) + ")";
}

std::string FloatText::FormatInt(long long value) {
    // A 64-bit minimum takes 20 characters, sign included.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool FloatText::Parse(std::string_view text, float& out) {
    if (text == "NaN") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        return true;
    }
    // Only a digit or a point may start the number (after its sign): this keeps out blanks,
    // '+' and the "inf"/"nan" spellings std::from_chars would take.
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start >= text.size()) return false;
    const char first = text[start];
    if (!(first == '.' || (first >= '0' && first <= '9'))) return false;

    float value = 0.0f;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Both checks are needed: "1E+40" is consumed whole but sets ec, while "1.5x" parses as 1.5
    // and stops short of the end.
    if (result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

}  // namespace engine
