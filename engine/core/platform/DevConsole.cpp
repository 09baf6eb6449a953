/*
 * Keeps a table of named commands and runs them from typed lines. RunLine splits the line into
 * words, takes the first as the name and hands the rest to Run, which checks the argument count
 * and calls the handler. Refused or failed runs are logged and reported as false, and a handler's
 * exceptions stop in Run.
 */
#include "engine/core/platform/DevConsole.h"

#include <exception>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Words the expected arguments for the error message: two named x and y give "2 arguments (x, y)".
std::string ArgumentList(const std::vector<DevConsole::ArgumentSpec>& arguments) {
    if (arguments.empty()) return "no arguments";
    std::string out = std::to_string(arguments.size()) + (arguments.size() == 1 ? " argument (" : " arguments (");
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) out += ", ";
        out += arguments[i].name;
    }
    return out + ")";
}

}  // namespace

DevConsole& DevConsole::Instance() {
    // Process-wide: the game's commands are defined once, at start-up, before any world exists;
    // their handlers reach the current world through its singletons.
    static DevConsole console;
    return console;
}

bool DevConsole::Register(std::string_view name, std::string_view description, std::vector<ArgumentSpec> arguments,
                          Handler handler) {
    if (name.empty()) {
        Log::Warning("DevConsole: cannot register a command without a name.");
        return false;
    }
    // SplitLine gives blanks and quotes a meaning of their own, so without them a name can be
    // typed as one bare word.
    for (char c : name) {
        if (IsBlank(c) || c == '"') {
            Log::Warning("DevConsole: cannot register " + Quote(name) + ": a command name has no blanks or quotes.");
            return false;
        }
    }
    if (!handler) {
        Log::Warning("DevConsole: cannot register " + Quote(name) + " without a handler.");
        return false;
    }
    // The first registration wins; to replace a command, unregister it first.
    if (commands_.find(name) != commands_.end()) {
        Log::Warning("DevConsole: a command named " + Quote(name) + " is already registered; kept the first one.");
        return false;
    }
    Command command{CommandInfo{std::string(name), std::string(description), std::move(arguments)},
                    std::move(handler)};
    commands_.emplace(std::string(name), std::move(command));
    return true;
}

bool DevConsole::Unregister(std::string_view name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
}

bool DevConsole::Run(std::string_view name, const std::vector<std::string>& args) {
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        Log::Warning("DevConsole: unknown command " + Quote(name) + ".");
        return false;
    }
    const auto& arguments = it->second.info.arguments;
    // The count must match exactly, so handlers can index their arguments up to the declared
    // number.
    if (args.size() != arguments.size()) {
        Log::Warning("DevConsole: command " + Quote(name) + " takes " + ArgumentList(arguments) + ", got " +
                     std::to_string(args.size()) + "; not run.");
        return false;
    }
    // The handler may unregister its own command (or register others) while it runs.
    Handler handler = it->second.handler;
    // Copied because the name may point into storage the handler frees, and the messages below
    // still need it.
    const std::string commandName(name);
    try {
        handler(args);
        return true;
    } catch (const std::exception& e) {
        Log::Error("DevConsole: command " + Quote(commandName) + " failed: " + e.what());
    } catch (...) {
        Log::Error("DevConsole: command " + Quote(commandName) + " failed with an unknown exception.");
    }
    return false;
}

// Blanks separate words and double quotes keep them together: add "big box" 3 gives add, big box
// and 3. Quotes can also join text inside a word, and there is no escape for a quote character. A
// blank line gives an empty list, while an unclosed quote gives no list.
std::optional<std::vector<std::string>> DevConsole::SplitLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            quoted = true;
            // Set at the opening quote so that an empty pair of quotes still counts as an empty
            // word.
            inWord = true;
        } else if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    // The last word has no blank after it to end it.
    if (inWord) words.push_back(std::move(word));
    return words;
}

bool DevConsole::RunLine(std::string_view line) {
    auto words = SplitLine(line);
    if (!words) {
        Log::Warning("DevConsole: unclosed double quote in " + Quote(line) + "; not run.");
        return false;
    }
    if (words->empty()) {
        Log::Warning("DevConsole: empty command line.");
        return false;
    }
    // The name is taken out before the erase, which leaves just the arguments in the list.
    std::string name = std::move(words->front());
    words->erase(words->begin());
    return Run(name, *words);
}

// Returns copies, so the result stays usable when commands are added or removed later.
std::vector<DevConsole::CommandInfo> DevConsole::Commands() const {
    std::vector<CommandInfo> out;
    out.reserve(commands_.size());
    for (const auto& [name, command] : commands_) out.push_back(command.info);
    return out;
}

std::optional<DevConsole::CommandInfo> DevConsole::Find(std::string_view name) const {
    auto it = commands_.find(name);
    if (it == commands_.end()) return std::nullopt;
    return it->second.info;
}

}  // namespace engine
