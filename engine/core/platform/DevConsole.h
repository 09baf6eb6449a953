#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The developer console: named commands with a description and argument specs (each with
// suggestions for the console UI), run by name or from a typed line such as
// `LoadSceneGame Jalan`. The platform's console is DevConsole::Instance(); tests may
// construct their own.
class DevConsole {
public:
    using Handler = std::function<void(const std::vector<std::string>&)>;

    struct ArgumentSpec {
        std::string name;
        std::vector<std::string> suggestions;
    };

    struct CommandInfo {
        std::string name;
        std::string description;
        std::vector<ArgumentSpec> arguments;
    };

    DevConsole() = default;
    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

    static DevConsole& Instance();

    // Adds a command. Refused with a warning when the name is empty or holds blanks, when a
    // command of that name exists already, or when the handler is empty.
    bool Register(std::string_view name, std::string_view description, std::vector<ArgumentSpec> arguments,
                  Handler handler);
    // Returns whether a command of that name was there.
    bool Unregister(std::string_view name);

    // Runs the command with exactly as many arguments as it declares. An unknown name or a
    // wrong argument count logs a warning and runs nothing; a handler that throws is logged
    // as an error. Returns true when the handler ran to its end.
    bool Run(std::string_view name, const std::vector<std::string>& args);
    // Splits `line` on blanks (double quotes group an argument, `""` is an empty one) and
    // runs the first word as the command with the rest as its arguments.
    bool RunLine(std::string_view line);

    // Splits a console line into words; nullopt when a double quote is left open.
    static std::optional<std::vector<std::string>> SplitLine(std::string_view line);

    // Every command, sorted by name, with its argument specs and their suggestions.
    std::vector<CommandInfo> Commands() const;
    // The command's description and arguments, or nullopt when there is none of that name.
    std::optional<CommandInfo> Find(std::string_view name) const;

private:
    struct Command {
        CommandInfo info;
        Handler handler;
    };

    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace engine
