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
//
// The command table is the one place that knows every command: it checks each line (name,
// argument count, and the command's own argument checks) before anything runs, and `help`
// lists it. A command may have sub-verbs (`ads ready true|false`): each verb is a command of
// its own in the table, named by the command's first argument, and gets the arguments after it.
class ScenarioRunner {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandResult(Host&, const Args&)>;
    // Checks a line's arguments before the run; returns why they are wrong, or "" when fine.
    using Check = std::function<std::string(const Args&)>;
    struct Command {
        int minArgs = 0;
        int maxArgs = 0;  // -1: no limit
        std::string usage;
        Handler run;
        Check check;
        std::map<std::string, Command> verbs;  // sub-verbs, by name; empty for a plain command
    };

    explicit ScenarioRunner(Host& host);

    void Add(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler run, Check check = {});
    // A sub-verb of `name`: `AddVerb("ads", "ready", 1, 1, "true|false", ...)` takes `ads ready true`.
    void AddVerb(const std::string& name, const std::string& verb, int minArgs, int maxArgs, std::string usage,
                 Handler run, Check check = {});
    const Command* Find(const std::string& name) const;

    // Checks every line before anything runs; "file:line: why" in `error` on the first bad one.
    bool Validate(const std::vector<ScenarioLine>& lines, std::string& error) const;
    // Why one line cannot run ("" when it can).
    std::string CheckLine(const ScenarioLine& line) const;
    // Runs the lines in order; stops at the first failure. Returns the exit code.
    int Run(const std::vector<ScenarioLine>& lines);
    // Whether Run prints each command before it runs ("> COMMAND"); a terminal shows the
    // typed line already.
    void SetEcho(bool echo) { echo_ = echo; }
    // Runs one line (the shell); returns its result.
    CommandResult RunLine(const ScenarioLine& line);

    std::vector<std::string> commandNames() const;
    // Every command and sub-verb with its usage, one a line.
    std::string Help() const;

private:
    // A result's further lines indented like its first.
    static std::string Indented(const std::string& message);
    bool echo_ = true;

    // The command (or sub-verb) a line names, with the arguments it gets; null with `error` set.
    const Command* Resolve(const ScenarioLine& line, std::string& name, Args& args, std::string& error) const;

    Host& host_;
    std::map<std::string, Command> commands_;
};

}  // namespace app
