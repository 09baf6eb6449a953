#pragma once

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// Prints a conversation as the player sees it: each subtitle line when it shows (the last
// one too), and each response menu with the numbers `choose` takes, once per menu.
class ConversationPrinter {
public:
    explicit ConversationPrinter(engine::Runtime& world);
    ~ConversationPrinter();
    ConversationPrinter(const ConversationPrinter&) = delete;
    ConversationPrinter& operator=(const ConversationPrinter&) = delete;

    // Prints a menu that appeared since the last call; the host calls it after every frame
    // and every command.
    void Poll();

    // "Ibu: text" for a line, and the menu's lines "  0) text".
    static std::string LineText(const std::string& speaker, const std::string& text);
    std::vector<std::string> MenuLines() const;

private:
    engine::Runtime& world_;
    int lineToken_ = -1;
    std::vector<int> shownMenu_;  // entry ids of the menu printed last
};

}  // namespace app
