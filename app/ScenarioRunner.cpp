#include "app/ScenarioRunner.h"

#include <cstdio>

#include "app/Host.h"

namespace app {

ScenarioRunner::ScenarioRunner(Host& host) : host_(host) {}

void ScenarioRunner::Add(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler run) {
    commands_[name] = Command{minArgs, maxArgs, std::move(usage), std::move(run)};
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

bool ScenarioRunner::Validate(const std::vector<ScenarioLine>& lines, std::string& error) const {
    for (const auto& l : lines) {
        const Command* c = Find(l.command);
        std::string where = l.file + ":" + std::to_string(l.line) + ": ";
        if (!c) {
            error = where + "unknown command '" + l.command + "'";
            return false;
        }
        int n = static_cast<int>(l.args.size());
        if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs)) {
            error = where + "usage: " + l.command + " " + c->usage;
            return false;
        }
    }
    return true;
}

CommandResult ScenarioRunner::RunLine(const ScenarioLine& line) {
    const Command* c = Find(line.command);
    if (!c) return CommandResult::Bad("unknown command '" + line.command + "'");
    int n = static_cast<int>(line.args.size());
    if (n < c->minArgs || (c->maxArgs >= 0 && n > c->maxArgs))
        return CommandResult::Bad("usage: " + line.command + " " + c->usage);
    return c->run(host_, line.args);
}

int ScenarioRunner::Run(const std::vector<ScenarioLine>& lines) {
    for (const auto& l : lines) {
        std::printf("> %s\n", l.text.c_str());
        std::fflush(stdout);
        CommandResult r = RunLine(l);
        std::string where = l.file + ":" + std::to_string(l.line);
        switch (r.kind) {
            case CommandResult::Kind::Ok:
                if (!r.message.empty()) std::printf("  %s\n", r.message.c_str());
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
