#pragma once

#include <string_view>
#include <vector>

#include "engine/core/platform/Log.h"

namespace engine {

// Collects log lines in memory for tests and scenario expectations.
// Registers itself on construction and removes itself on destruction.
class CaptureLogSink : public LogSink {
public:
    CaptureLogSink();
    ~CaptureLogSink() override;
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
