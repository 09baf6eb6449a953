#pragma once

#include <cstdint>

namespace Script::Interactions {

// How an option's button runs it: at once on a click, or at the end of a completed hold.
enum class InteractInputType : std::int32_t {
    Tap = 0,
    Hold = 1,
};

}  // namespace Script::Interactions
