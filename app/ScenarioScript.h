#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// One command line of a scenario: words split on blanks, double quotes keep blanks together.
struct ScenarioLine {
    std::string file;
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string text;  // the line as written, for messages
};

// Reads scenario text: `#` starts a comment (outside quotes), empty lines are skipped.
class ScenarioScript {
public:
    // Splits one line; nullopt with `error` set when the quotes do not close.
    static std::optional<std::vector<std::string>> Split(const std::string& line, std::string& error);
    // Parses a whole text; on the first malformed line returns false with "file:line: why".
    static bool Parse(const std::string& text, const std::string& file, std::vector<ScenarioLine>& out,
                      std::string& error);
    static bool ParseFile(const std::string& path, std::vector<ScenarioLine>& out, std::string& error);
    // The host flags of a first line `#!desa FLAGS` (none without one); false with `error`
    // set when the file cannot be read or its flag line does not split.
    static bool HostFlags(const std::string& path, std::vector<std::string>& flags, std::string& error);
};

}  // namespace app
