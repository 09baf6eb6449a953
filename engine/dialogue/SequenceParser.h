#pragma once

#include <string_view>
#include <vector>

#include "engine/dialogue/SequenceStep.h"

namespace engine {

// Reads a dialogue entry's sequence: commands separated by `;`, each `Word(args)` with its
// arguments split on `,` and trimmed (`Word()` has none), and an optional start time `@seconds`
// after the closing parenthesis. Blank commands (a trailing `;`) are passed over. A command with
// no name, a name that is not letters, digits and `_`, unbalanced parentheses, text after them
// that is not a start time, or a start time that is not a number from 0 to kMaxStartSeconds is
// skipped with one warning (when `warn`); so is everything after the first kMaxCommands commands.
class SequenceParser {
public:
    static constexpr float kMaxStartSeconds = 3600.0f;
    static constexpr std::size_t kMaxCommands = 64;

    static std::vector<SequenceStep> Parse(std::string_view text, bool warn = true);
};

}  // namespace engine
