/*
 * Reads the HUD from the live scene and taps its option buttons. Nothing is cached: each query
 * searches the runtime again, so an answer holds only for the moment of the call. Options hands
 * out raw pointers to the scene's buttons, which CanTap and Tap then follow, so an Option must not
 * outlive its button. Without a UiManager or its panel there are no options.
 */
#include "app/ScreenState.h"

#include "Script/Interactions/InteractInputType.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "Script/Levels/LevelInput.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/quest/QuestTracker.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace app {

namespace {

Script::Uis::UiManager* Hud(engine::Runtime& world) {
    return engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(world);
}

}  // namespace

std::vector<ScreenState::Option> ScreenState::Options(engine::Runtime& world) {
    std::vector<Option> shown;
    Script::Uis::UiManager* hud = Hud(world);
    Script::Interactions::InteractionUI* panel = hud ? hud->InteractionUI() : nullptr;
    if (!panel) return shown;
    // Skips a button that is missing, inactive in the hierarchy or not bound to an option. The
    // index comes from the button's position, not from the list: with the quick button hidden, the
    // first slot is still 1.
    auto add = [&](std::size_t index, Script::Interactions::InteractionUIButton* b) {
        if (!b || !b->gameObject()->activeInHierarchy() || !b->boundOption()) return;
        const auto& o = *b->boundOption();
        shown.push_back({index, o.Label, o.InputType == Script::Interactions::InteractInputType::Hold, b});
    };
    add(0, panel->quickButton());
    for (std::size_t k = 0; k < panel->slots().size(); ++k) add(k + 1, panel->slots()[k].get());
    return shown;
}

std::string ScreenState::Objective(engine::Runtime& world) {
    auto* tracker = engine::ObjectSearch::FindObjectOfType<engine::QuestTracker>(world);
    std::string text = tracker ? tracker->ListText() : std::string();
    // The search resumes at the replaced spot; the inserted text has no newline, so the loop ends.
    // "a\nb" becomes "a; b".
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
    return text;
}

// Buttons read like [0] "Talk"  [2] "Open" (hold). Without a HUD the second line says so and
// leaves out input and quest.
std::string ScreenState::Describe(engine::Runtime& world) {
    std::string buttons;
    for (const Option& o : Options(world)) {
        if (!buttons.empty()) buttons += "  ";
        buttons += "[" + std::to_string(o.index) + "] \"" + o.label + "\"" + (o.hold ? " (hold)" : "");
    }
    std::string out = "  buttons: " + (buttons.empty() ? std::string("none") : buttons);
    Script::Uis::UiManager* hud = Hud(world);
    if (!hud) return out + "\n  HUD: none in this scene";
    const std::string objective = Objective(world);
    out += std::string("\n  HUD: ") + (HudShown(world) ? "shown" : "hidden") + ", input " +
           (InputOn(world) ? "on" : "off") + ", quest: " + (objective.empty() ? "none" : objective);
    return out;
}

bool ScreenState::HudShown(engine::Runtime& world) {
    Script::Uis::UiManager* hud = Hud(world);
    engine::CanvasGroup* group = hud ? hud->_gameCanvasGrop.get() : nullptr;
    // A HUD without a canvas group counts as shown. During a fade the answer flips halfway, and an
    // alpha of exactly 0.5 is hidden.
    return hud && (!group || group->alpha > 0.5f);
}

bool ScreenState::InputOn(engine::Runtime& world) {
    auto* input = engine::ObjectSearch::FindObjectOfType<Script::Levels::LevelInput>(world);
    // A scene without a LevelInput counts as input off.
    return input && input->CanUseInput();
}

// The caller may pass null for why, so it is tested before it is written here.
bool ScreenState::CanTap(const Option& option, std::string* why) {
    engine::Button* button = option.button ? option.button->_button.get() : nullptr;
    if (!button) {
        if (why) *why = "the option has no button";
        return false;
    }
    return button->CanBeClicked(why);
}

bool ScreenState::Tap(engine::Runtime& world, const Option& option, std::string* why) {
    // CanTap must come first: it proves that both button pointers are set before the click follows
    // them.
    return CanTap(option, why) && world.Get<engine::EventSystem>().ClickElement(option.button->_button->gameObject(), why);
}

}  // namespace app
