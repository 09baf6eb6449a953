#pragma once

namespace engine {

// How a bark trigger picks the line of its bark conversation.
enum class BarkOrder {
    Random = 0,      // any line after the start entry
    Sequential = 1,  // the lines in turn, from the first again after the last
    FirstValid = 2,  // the first line whose condition holds
};

}  // namespace engine
