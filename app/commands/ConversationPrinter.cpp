#include "app/commands/ConversationPrinter.h"

#include <cstdio>

#include "engine/dialogue/DialogueManager.h"

namespace app {

ConversationPrinter::ConversationPrinter() {
    lineToken_ = engine::DialogueManager::Instance().AddLineStartedHandler([](const engine::Subtitle& s) {
        std::printf("  %s\n", LineText(s.speakerDisplayName, s.text).c_str());
        std::fflush(stdout);
    });
}

ConversationPrinter::~ConversationPrinter() {
    if (engine::DialogueManager::HasInstance()) engine::DialogueManager::Instance().RemoveLineStartedHandler(lineToken_);
}

std::string ConversationPrinter::LineText(const std::string& speaker, const std::string& text) {
    return (speaker.empty() ? std::string("(someone)") : speaker) + ": " + text;
}

std::vector<std::string> ConversationPrinter::MenuLines() {
    std::vector<std::string> lines;
    const auto& responses = engine::DialogueManager::Instance().CurrentResponses();
    for (std::size_t i = 0; i < responses.size(); ++i)
        lines.push_back("  " + std::to_string(i) + ") " + responses[i].text);
    return lines;
}

void ConversationPrinter::Poll() {
    if (!engine::DialogueManager::HasInstance()) return;
    const auto& responses = engine::DialogueManager::Instance().CurrentResponses();
    std::vector<int> ids;
    for (const auto& r : responses) ids.push_back(r.entryId);
    if (ids == shownMenu_) return;
    shownMenu_ = ids;
    if (ids.empty()) return;
    std::printf("  choose a response:\n");
    for (const auto& line : MenuLines()) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace app
