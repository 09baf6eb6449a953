#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}
namespace Script::Interactions {
class InteractionUIButton;
}

namespace app {

// What a player sees of the HUD now: the option buttons shown (the quick button first, then the
// slots), whether the HUD is up and input runs, and the quest HUD's list.
class ScreenState {
public:
    struct Option {
        std::size_t index = 0;  // 0 the quick button, k the slot k - 1 (as `click-option` counts)
        std::string label;
        bool hold = false;
        Script::Interactions::InteractionUIButton* button = nullptr;
    };

    static std::vector<Option> Options(engine::Runtime& world);
    // The quest HUD's text with its lines joined by "; ", empty when no quest is open.
    static std::string Objective(engine::Runtime& world);
    // The HUD's game canvas is up (a cutscene or a conversation fades it out).
    static bool HudShown(engine::Runtime& world);
    // The level takes the player's input (a framed cutscene holds it).
    static bool InputOn(engine::Runtime& world);
    // Two lines for a person at a terminal: the buttons, then the HUD.
    static std::string Describe(engine::Runtime& world);
    // Whether the button takes a tap now (why not, when it does not).
    static bool CanTap(const Option& option, std::string* why);
    // Taps the button as a pointer would; false (and why) when it cannot be tapped now.
    static bool Tap(engine::Runtime& world, const Option& option, std::string* why);
};

}  // namespace app
