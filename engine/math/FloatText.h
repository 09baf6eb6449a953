#pragma once

#include <string>
#include <string_view>

namespace engine {

struct Vector3;

// Numbers as text, independent of any locale: '.' as the decimal point, no digit grouping.
//
// Format writes the shortest text that reads back as exactly the same value. Numbers from
// 0.0001 up to (but not including) 1E+15 in size are written plainly ("0.1", "10", "2.6000001",
// "123456790000000"); others in scientific form with an upper-case E and a signed exponent of
// at least two digits ("1E+20", "1.5E-07"). Not-a-number is "NaN", infinities are "Infinity"
// and "-Infinity".
class FloatText {
public:
    static std::string Format(float value);
    static std::string Format(double value);
    static std::string FormatInt(long long value);
    // "(x, y, z)", each number as Format writes it.
    static std::string Format(const Vector3& value);

    // Reads a number in the forms Format writes (upper- or lower-case e, exponent sign
    // optional). Returns false, leaving out untouched, for empty text, surrounding blanks,
    // trailing characters, anything else that is not a number, and values beyond float's range.
    static bool Parse(std::string_view text, float& out);
};

}  // namespace engine
