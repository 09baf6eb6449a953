#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

namespace app {

// Argument checks for the command table, run before a scenario starts. Each names the
// argument by its position; an optional argument that is absent passes. Numbers are read as
// text and range-checked before anything converts them, so no out-of-range value ever
// reaches a cast.
class ArgumentCheck {
public:
    using Check = ScenarioRunner::Check;

    // Bounds of the commands that step frames, and of the simulated interstitial.
    static constexpr double kMaxWaitSeconds = 600.0;
    static constexpr long long kMaxFrames = 36000;  // ten minutes at 60 frames a second
    static constexpr double kMaxAdSeconds = 600.0;
    // Coordinates and tolerances of the physics commands.
    static constexpr double kMaxCoordinate = 1.0e6;

    // A whole number written in digits (an optional minus sign), min..max.
    static Check Whole(std::size_t index, long long min, long long max);
    // A finite decimal number, min..max.
    static Check Number(std::size_t index, double min, double max);
    // One of these words.
    static Check OneOf(std::size_t index, std::vector<std::string> words);
    // A registered component type name.
    static Check ComponentType(std::size_t index);
    // A developer-console command.
    static Check ConsoleCommand(std::size_t index);
    // Every check in turn; the first complaint wins.
    static Check All(std::vector<Check> checks);

    // The readers behind the checks, for handlers (whose arguments were checked already) and
    // the host's own flags. False when the text is not such a number or lies outside min..max.
    static bool ReadWhole(const std::string& text, long long min, long long max, long long& out);
    static bool ReadNumber(const std::string& text, double min, double max, double& out);
    // "a whole number from 0 to 36000", "a number from 0 to 600"
    static std::string WholeText(long long min, long long max);
    static std::string NumberText(double min, double max);
};

}  // namespace app
