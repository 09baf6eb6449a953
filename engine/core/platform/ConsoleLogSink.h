#pragma once

#include <cstdio>

#include "engine/core/platform/Log.h"

namespace engine {

// Prints each line as "[  12.350] LEVEL message (context)" on a stream.
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(std::FILE* out = stdout) : out_(out) {}
    void Write(const LogEntry& entry) override;

private:
    std::FILE* out_;
};

}  // namespace engine
