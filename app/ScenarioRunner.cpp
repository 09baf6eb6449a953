/*
 * Keeps a table of commands and runs scenario lines against the host. Add and AddVerb fill the
 * table, and Resolve turns a line into its entry and the arguments left for it. CheckLine and
 * RunLine both go through Resolve, so a line is refused with the same text whether it is checked
 * beforehand or run. Run takes the lines in order and stops at the first that fails, is malformed
 * or comes after an interrupt; its result serves as an exit code.
 */
#include "app/ScenarioRunner.h"

#include <cstdio>

#include "app/Host.h"
#include "app/Interrupt.h"

namespace app {

namespace {

std::string Usage(const std::string& name, const ScenarioRunner::Command& c) {
    return c.usage.empty() ? name : name + " " + c.usage;
}

std::string VerbList(const ScenarioRunner::Command& c) {
    std::string out;
    for (const auto& [verb, v] : c.verbs) out += (out.empty() ? "" : "|") + verb;
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Host& host) : host_(host) {
    // The handler reads the table when it runs, so commands added later are listed too. It
    // captures `this`, which ties it to this very runner object.
    Add("help", 0, 0, "", [this](Host&, const Args&) { return CommandResult::Ok(Help()); });
}

void ScenarioRunner::Add(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler run,
                         Check check) {
    // Adding a name again replaces the whole entry, its verbs included.
    commands_[name] = Command{minArgs, maxArgs, std::move(usage), std::move(run), std::move(check), {}};
}

void ScenarioRunner::AddVerb(const std::string& name, const std::string& verb, int minArgs, int maxArgs,
                             std::string usage, Handler run, Check check) {
    // Creates the parent entry if the name is new. Once it has a verb, Resolve goes on to the
    // verb's entry, so the parent's own handler is dropped and its argument limits are not used.
    Command& parent = commands_[name];
    parent.verbs[verb] = Command{minArgs, maxArgs, std::move(usage), std::move(run), std::move(check), {}};
    parent.run = nullptr;
    // Built after the insertion so that it names the new verb too: with the single verb "on" it
    // reads "on ...".
    parent.usage = VerbList(parent) + " ...";
}

const ScenarioRunner::Command* ScenarioRunner::Find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioRunner::commandNames() const {
    std::vector<std::string> out;
    for (auto& [name, c] : commands_) out.push_back(name);
    return out;
}

std::string ScenarioRunner::Help() const {
    std::string out = "commands (arguments with blanks in double quotes; # starts a comment):";
    for (const auto& [name, c] : commands_) {
        if (c.verbs.empty()) {
            out += "\n  " + Usage(name, c);
            continue;
        }
        for (const auto& [verb, v] : c.verbs) out += "\n  " + Usage(name + " " + verb, v);
    }
    return out;
}

const ScenarioRunner::Command* ScenarioRunner::Resolve(const ScenarioLine& line, std::string& name, Args& args,
                                                       std::string& error) const {
    const Command* c = Find(line.command);
    if (!c) {
        error = "unknown command '" + line.command + "' (help lists them)";
        return nullptr;
    }
    name = line.command;
    args = line.args;
    if (!c->verbs.empty()) {
        // A missing verb is treated like an unknown one, and both answer with the list of verbs.
        auto verb = args.empty() ? c->verbs.end() : c->verbs.find(args[0]);
        if (verb == c->verbs.end()) {
            error = "usage: " + name + " " + VerbList(*c) + " ...";
            return nullptr;
        }
        name += " " + verb->first;
        args.erase(args.begin());
        c = &verb->second;
    }
    int n = static_cast<int>(args.size());
    // The verb is already erased, so the limits count only what follows it. A negative `maxArgs`
    // means no upper limit.
    if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs)) {
        error = "usage: " + Usage(name, *c);
        return nullptr;
    }
    // Runs only after the count has passed, so a check may rely on at least `minArgs` arguments.
    if (c->check) {
        std::string why = c->check(args);
        if (!why.empty()) {
            error = name + ": " + why + " (usage: " + Usage(name, *c) + ")";
            return nullptr;
        }
    }
    return c;
}

// Runs nothing; an empty result means that the line resolves.
std::string ScenarioRunner::CheckLine(const ScenarioLine& line) const {
    std::string name, error;
    Args args;
    Resolve(line, name, args, error);
    return error;
}

bool ScenarioRunner::Validate(const std::vector<ScenarioLine>& lines, std::string& error) const {
    for (const auto& l : lines) {
        std::string why = CheckLine(l);
        if (!why.empty()) {
            error = l.file + ":" + std::to_string(l.line) + ": " + why;
            return false;
        }
    }
    return true;
}

CommandResult ScenarioRunner::RunLine(const ScenarioLine& line) {
    std::string name, error;
    Args args;
    const Command* c = Resolve(line, name, args, error);
    if (!c) return CommandResult::Bad(error);
    CommandResult result = c->run(host_, args);
    // Follows each handler that returns, whatever its result, but not a line that was refused
    // above.
    host_.AfterCommand();
    return result;
}

// Indents only the lines after a break, as Run's own format indents the first: "a\nb" becomes "a\n
// b".
std::string ScenarioRunner::Indented(const std::string& message) {
    std::string out;
    for (char c : message) {
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

int ScenarioRunner::Run(const std::vector<ScenarioLine>& lines) {
    for (const auto& l : lines) {
        // Tested between lines, so after a first signal the command under way still returns and
        // reports before the run stops.
        if (Interrupt::Requested()) {
            std::printf("interrupted before %s:%d\n", l.file.c_str(), l.line);
            return Interrupt::ExitCode();
        }
        if (echo_) std::printf("> %s\n", l.text.c_str());
        // Flushed before the command starts, so that the echoed line is visible while it works.
        std::fflush(stdout);
        CommandResult r = RunLine(l);
        std::string where = l.file + ":" + std::to_string(l.line);
        switch (r.kind) {
            case CommandResult::Kind::Ok:
                if (!r.message.empty()) std::printf("  %s\n", Indented(r.message).c_str());
                break;
            case CommandResult::Kind::Failed:
                std::printf("FAILED %s: %s\n  %s\n", where.c_str(), l.text.c_str(), r.message.c_str());
                return 1;
            case CommandResult::Kind::Malformed:
                std::printf("MALFORMED %s: %s\n  %s\n", where.c_str(), l.text.c_str(), r.message.c_str());
                return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace app
