/*
 * Mirrors the dialogue manager's current responses onto authored buttons by polling. Update
 * compares the manager's list with what was last shown and calls Show or Hide, and a click goes
 * through Choose, which hides the menu and passes the index back to the manager. A button's
 * position in `buttons` is the response index throughout, so labels, listeners and choices depend
 * on that order staying fixed after Start.
 */
#include "engine/dialogue/StandardResponseMenu.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const TypeRegistration<StandardResponseMenu> kStandardResponseMenu("StandardResponseMenu", [](auto& t) {
    t.Field("panel", &StandardResponseMenu::panel);
    t.Field("buttons", &StandardResponseMenu::buttons);
});
}  // namespace

Text* StandardResponseMenu::LabelOf(const Button& button) {
    return button.gameObject()->GetComponentInChildren<Text>(true);
}

void StandardResponseMenu::Start() {
    // Keeps a repeated Start from adding a second listener to each button.
    if (!listening_) {
        // A button may outlive the menu: the listener holds it weakly.
        Ref<StandardResponseMenu> self(this);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (Button* b = buttons[i].get())
                b->onClick().AddListener([self, i] {
                    if (StandardResponseMenu* menu = self.get()) menu->Choose(i);
                });
        listening_ = true;
    }
    Hide();
}

void StandardResponseMenu::Update() {
    auto* dialogue = world().Find<DialogueManager>();
    const std::vector<Response>* responses = dialogue ? &dialogue->CurrentResponses() : nullptr;
    if (!responses || responses->empty()) {
        if (showing_) Hide();
        return;
    }
    // A menu is recognised by its size and first entry: going from three responses starting at
    // entry 7 to three starting at entry 9 shows again. Testing showing_ as well brings back an
    // unchanged menu after OnDisable hid it.
    if (showing_ && shownCount_ == responses->size() && shownFirstEntry_ == responses->front().entryId) return;
    Show();
}

void StandardResponseMenu::OnDisable() {
    if (showing_) Hide();
}

// Needs at least one response, since it reads front() at the end; Update checks this before
// calling.
void StandardResponseMenu::Show() {
    const auto& responses = world().Get<DialogueManager>().CurrentResponses();
    if (responses.size() > buttons.size())
        Log::Warning("Dialogue System: the response menu has " + std::to_string(buttons.size()) + " buttons for " +
                     std::to_string(responses.size()) + " responses; the rest are not shown");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i].get();
        if (!b) continue;
        const bool used = i < responses.size();
        if (used)
            if (Text* label = LabelOf(*b)) label->SetText(responses[i].text);
        // Buttons beyond the responses are switched off here, which clears leftovers when a
        // shorter menu replaces a longer one without a Hide between them.
        b->gameObject()->SetActive(used);
    }
    if (GameObject* p = panel.get()) p->SetActive(true);
    showing_ = true;
    shownCount_ = responses.size();
    shownFirstEntry_ = responses.front().entryId;
}

void StandardResponseMenu::Hide() {
    for (auto& ref : buttons)
        if (Button* b = ref.get()) b->gameObject()->SetActive(false);
    if (GameObject* p = panel.get()) p->SetActive(false);
    // shownFirstEntry_ can keep its old value, because it is compared only while showing_ is true.
    showing_ = false;
    shownCount_ = 0;
}

Button* StandardResponseMenu::ShownButton(std::size_t index) const {
    // shownCount_ counts responses, not buttons, so both bounds are needed: with 6 responses and 4
    // buttons, index 5 passes the first and is stopped by the second.
    if (!showing_ || index >= shownCount_ || index >= buttons.size()) return nullptr;
    Button* b = buttons[index].get();
    return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
}

void StandardResponseMenu::Choose(std::size_t index) {
    if (!showing_ || index >= shownCount_) return;
    auto* dialogue = world().Find<DialogueManager>();
    // The manager is asked again because its menu may have closed since the last Update.
    if (!dialogue || dialogue->CurrentResponses().empty()) return;
    // Hidden at once, so a second click on the same frame chooses nothing more.
    Hide();
    dialogue->Choose(static_cast<int>(index));
}

}  // namespace engine
