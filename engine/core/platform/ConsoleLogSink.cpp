/*
 * Drops entries below the minimum level and prints the rest, without parentheses when the context
 * is empty.
 */
#include "engine/core/platform/ConsoleLogSink.h"

namespace engine {

void ConsoleLogSink::Write(const LogEntry& entry) {
    if (static_cast<int>(entry.level) < static_cast<int>(minimum_)) return;
    if (entry.context.empty())
        std::fprintf(out_, "[%9.3f] %-5s %s\n", entry.time, LogLevelName(entry.level), entry.message.c_str());
    else
        std::fprintf(out_, "[%9.3f] %-5s %s (%s)\n", entry.time, LogLevelName(entry.level), entry.message.c_str(),
                     entry.context.c_str());
    // Flushed per entry, so lines are not left in the buffer after a crash.
    std::fflush(out_);
}

}  // namespace engine
