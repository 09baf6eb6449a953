#include "engine/core/RandomNumbers.h"

#include <cmath>

namespace engine {

std::uint64_t RandomNumbers::Next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

float RandomNumbers::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || max <= min) return min;
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    const double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1u);
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * u;
    return static_cast<float>(v > max ? max : v);
}

}  // namespace engine
