#pragma once

#include <cstdint>

#include "engine/core/System.h"

namespace engine {

// The world's random numbers (one generator per runtime, so a seeded world repeats itself).
class RandomNumbers : public System {
public:
    RandomNumbers() = default;
    explicit RandomNumbers(std::uint64_t seed) : state_(seed ? seed : 1) {}
    void Seed(std::uint64_t seed) { state_ = seed ? seed : 1; }

    // A number in [min, max], both bounds included; min when the bounds are not finite or max < min.
    float Range(float min, float max);

private:
    std::uint64_t Next();
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
