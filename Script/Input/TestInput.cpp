/*
 * Turns a swipe into one line of text and logs it. Describe formats angle, length and duration
 * through FloatText, while both points go through the local two-decimal rounding.
 */
#include "Script/Input/TestInput.h"

#include <cmath>
#include <cstdio>

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/FloatText.h"

namespace Script::Input {

namespace {

// Two decimals, a midpoint rounded away from zero (as the game's number formatting does).
std::string TwoDecimals(float value) {
    char exact[128];
    // Printing far more than two decimals keeps printf from rounding at the digit that matters, so
    // an exact midpoint such as 0.125 still shows its 5.
    std::snprintf(exact, sizeof exact, "%.40f", static_cast<double>(std::fabs(value)));
    std::string digits(exact);
    std::size_t point = digits.find('.');
    bool up = digits[point + 3] >= '5';
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, 2);
    // Carries the rounding leftwards over the digits without their point. 0.125 goes from "012" to
    // "013", giving 0.13; 9.996 goes from "999" to "000", gains a leading 1 and gives 10.00.
    for (std::size_t i = kept.size(); up && i-- > 0;) {
        if (kept[i] == '9') {
            kept[i] = '0';
            if (i == 0) kept.insert(kept.begin(), '1');
        } else {
            ++kept[i];
            up = false;
        }
    }
    std::string text = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    // A small negative such as -0.001 rounds to 0.00 and is written without a minus sign.
    bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0.0f && !zero ? "-" : "") + text;
}

std::string Point(const engine::Vector2& p) { return "(" + TwoDecimals(p.x) + ", " + TwoDecimals(p.y) + ")"; }

}  // namespace

std::string TestInput::Describe(const engine::Swipe& s) {
    using engine::FloatText;
    return "Swipe detected: Direction=" + std::string(engine::SwipeDirectionName(s.direction)) +
           ", Angle=" + FloatText::Format(s.angle) + ", Length=" + FloatText::Format(s.length) +
           ", Origin=" + Point(s.origin) + ", Destination=" + Point(s.destination) +
           ", Duration=" + FloatText::Format(s.duration);
}

void TestInput::OnSwipeEvent(const engine::Swipe& swipe) { engine::Log::Info(Describe(swipe), this); }

namespace {
const engine::TypeRegistration<TestInput> kTestInput("TestInput", [](auto&) {});
}  // namespace

}  // namespace Script::Input
