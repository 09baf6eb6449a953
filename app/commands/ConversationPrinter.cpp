/*
 * Prints lines as the dialogue manager announces them, through a handler held for the printer's
 * lifetime, and menus when Poll finds that the responses have changed. The runtime is held by
 * reference and must outlive the printer.
 */
#include "app/commands/ConversationPrinter.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"

namespace app {

ConversationPrinter::ConversationPrinter(engine::Runtime& world) : world_(world) {
    // The handler captures nothing and calls only a static function, so it does not depend on the
    // printer's address. The token is kept for removing it.
    lineToken_ = world_.Get<engine::DialogueManager>().AddLineStartedHandler([](const engine::Subtitle& s) {
        std::printf("  %s\n", LineText(s.speakerDisplayName, s.text).c_str());
        std::fflush(stdout);
    });
}

ConversationPrinter::~ConversationPrinter() {
    // Uses Find and tests for null, so destruction also works when the runtime has no dialogue
    // manager.
    if (auto* dialogue = world_.Find<engine::DialogueManager>()) dialogue->RemoveLineStartedHandler(lineToken_);
}

std::string ConversationPrinter::LineText(const std::string& speaker, const std::string& text) {
    return (speaker.empty() ? std::string("(someone)") : speaker) + ": " + text;
}

std::vector<std::string> ConversationPrinter::MenuLines() const {
    std::vector<std::string> lines;
    const auto& responses = world_.Get<engine::DialogueManager>().CurrentResponses();
    // Numbering starts at 0, the position in the current responses.
    for (std::size_t i = 0; i < responses.size(); ++i)
        lines.push_back("  " + std::to_string(i) + ") " + responses[i].text);
    return lines;
}

void ConversationPrinter::Poll() {
    auto* dialogue = world_.Find<engine::DialogueManager>();
    if (!dialogue) return;
    const auto& responses = dialogue->CurrentResponses();
    std::vector<int> ids;
    for (const auto& r : responses) ids.push_back(r.entryId);
    // Menus are compared by entry ids in order, so polling each frame prints a menu once.
    if (ids == shownMenu_) return;
    // Remembered even when empty: after a menu closes, the same ids appearing again count as a new
    // menu and are printed.
    shownMenu_ = ids;
    if (ids.empty()) return;
    std::printf("  choose a response:\n");
    for (const auto& line : MenuLines()) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace app
