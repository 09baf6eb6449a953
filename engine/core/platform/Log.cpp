#include "engine/core/platform/Log.h"

#include <algorithm>

#include "engine/core/object/Object.h"

namespace engine {

namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    std::function<double()> clock;
};

LogState& State() {
    // Process-wide: sinks (the host's console, a test's capture) outlive any one world and hear
    // lines logged outside of all of them; the clock follows the current runtime.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    auto& state = State();
    if (state.sinks.empty()) return;
    LogEntry entry{level, std::string(message), context ? context->name() : std::string(),
                   state.clock ? state.clock() : 0.0};
    // A sink may remove itself while writing; iterate over a copy of the list.
    auto sinks = state.sinks;
    for (auto* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    auto& sinks = State().sinks;
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

}  // namespace engine
