#include "Script/Input/TestInput.h"

#include <cstdio>

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/FloatText.h"

namespace Script::Input {

namespace {

std::string Point(const engine::Vector2& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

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
