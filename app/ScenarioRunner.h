#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

namespace app {

class Host;

// What one command did.
struct CommandResult {
    enum class Kind { Ok, Failed, Malformed };
    Kind kind = Kind::Ok;
    std::string message;  // printed after the command; for failures, what was found

    static CommandResult Ok(std::string message = {}) { return {Kind::Ok, std::move(message)}; }
    static CommandResult Fail(std::string message) { return {Kind::Failed, std::move(message)}; }
    static CommandResult Bad(std::string message) { return {Kind::Malformed, std::move(message)}; }
};

// Runs scenario commands against a host. Exit codes: 0 when every expectation held, 1 at the
// first failed expectation, 2 for a malformed script.
class ScenarioRunner {
public:
    using Handler = std::function<CommandResult(Host&, const std::vector<std::string>&)>;
    struct Command {
        int minArgs;
        int maxArgs;  // -1: no limit
        std::string usage;
        Handler run;
    };

    explicit ScenarioRunner(Host& host);

    void Add(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler run);
    const Command* Find(const std::string& name) const;

    // Checks every line's command and argument count before anything runs.
    bool Validate(const std::vector<ScenarioLine>& lines, std::string& error) const;
    // Runs the lines in order; stops at the first failure. Returns the exit code.
    int Run(const std::vector<ScenarioLine>& lines);
    // Runs one line (the shell); returns its result.
    CommandResult RunLine(const ScenarioLine& line);

    std::vector<std::string> commandNames() const;

private:
    Host& host_;
    std::map<std::string, Command> commands_;
};

}  // namespace app
