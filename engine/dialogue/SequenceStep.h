#pragma once

#include <string>
#include <vector>

namespace engine {

// One command of a sequence text: `Word(a, b)@1.5`.
struct SequenceStep {
    std::string word;
    std::vector<std::string> parameters;
    float startTime = 0.0f;  // seconds of dialogue time after the sequence starts
};

}  // namespace engine
