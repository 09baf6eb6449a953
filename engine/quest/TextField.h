#pragma once

#include <string>

namespace engine {

// The quest system's own text value: what it sends where a quest node's id travels in a
// message. It is deliberately a type of its own, not plain text, so a receiver that expects a
// plain text value does not take it for one.
struct TextField {
    std::string value;

    bool operator==(const TextField&) const = default;
};

}  // namespace engine
