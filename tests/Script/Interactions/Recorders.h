#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/feedback/Feedback.h"
#include "engine/quest/MessageArgs.h"
#include "engine/quest/MessageBus.h"
#include "engine/quest/MessageHandler.h"

namespace Script::Interactions::testing {

// Writes "message PARAMETER" for each message it listens to into a shared list, while it lives.
class MessageRecorder : public engine::MessageHandler {
public:
    MessageRecorder(engine::Runtime& runtime, std::vector<std::string>& lines, std::initializer_list<const char*> messages)
        : bus_(runtime.Get<engine::MessageBus>()), lines_(lines) {
        for (const char* m : messages) bus_.AddListener(this, m);
    }
    ~MessageRecorder() override { bus_.RemoveListener(this); }
    void OnMessage(const engine::MessageArgs& a) override {
        lines_.push_back(a.message + " " + a.parameter + (a.values.empty() ? "" : " +values"));
    }

private:
    engine::MessageBus& bus_;
    std::vector<std::string>& lines_;
};

// A feedback effect that writes `line` (and what `note` adds) into a shared list when it plays.
class RecordingFeedback : public engine::Feedback {
public:
    std::vector<std::string>* lines = nullptr;
    std::string line;
    std::function<std::string()> note;
    void Play() override {
        if (lines) lines->push_back(line + (note ? note() : std::string()));
    }
};

}  // namespace Script::Interactions::testing
