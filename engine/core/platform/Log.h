#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// One line of the engine log, as sinks see it.
struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none
    double time;          // simulated time since start, in seconds
};

// A destination for log lines. Sinks are called synchronously on the main thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine log: info, warning and error lines with an optional context object.
// By default nothing is printed; the host installs a console sink, tests a capture sink.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The clock that stamps each line; the runtime points it at its simulated time.
    static void SetClock(std::function<double()> clock);
};

}  // namespace engine
