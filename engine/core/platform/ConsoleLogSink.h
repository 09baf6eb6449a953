#pragma once

#include <cstdio>

#include "engine/core/platform/Log.h"

namespace engine {

// Prints each line as "[  12.350] LEVEL message (context)" on a stream.
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(std::FILE* out = stdout) : out_(out) {}
    void Write(const LogEntry& entry) override;
    // Lines below this level are not printed (default: every line).
    void SetMinimumLevel(LogLevel level) { minimum_ = level; }

private:
    std::FILE* out_;
    LogLevel minimum_ = LogLevel::Info;
};

}  // namespace engine
