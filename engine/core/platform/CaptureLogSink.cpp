/*
 * Appends logged entries to a list and searches their messages by exact substring.
 */
#include "engine/core/platform/CaptureLogSink.h"

namespace engine {

CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(const LogEntry& entry) { entries_.push_back(entry); }

bool CaptureLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts entries, not occurrences: a message holding the text twice adds one.
int CaptureLogSink::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
