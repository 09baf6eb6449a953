#pragma once

#include <string>

#include "engine/feedback/Feedback.h"

namespace engine {

// Writes a line to the log.
class LogFeedback : public Feedback {
public:
    std::string message;
    void Play() override;
};

}  // namespace engine
