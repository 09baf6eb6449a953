#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (screen pixels or layout units).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Edges included, as a touch on the border of a button presses it.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
