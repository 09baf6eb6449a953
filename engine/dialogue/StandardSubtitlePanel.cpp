/*
 * Shows and clears the subtitle widgets in answer to the dialogue manager's events. OnEnable
 * registers three handlers and keeps their tokens, and OnDisable uses the tokens to remove them,
 * so the panel reacts only while enabled. The labels and the panel object are optional, and each
 * is tested at every use.
 */
#include "engine/dialogue/StandardSubtitlePanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/DialogueManager.h"

namespace engine {

namespace {
const TypeRegistration<StandardSubtitlePanel> kStandardSubtitlePanel("StandardSubtitlePanel", [](auto& t) {
    t.Field("subtitleText", &StandardSubtitlePanel::subtitleText);
    t.Field("portraitName", &StandardSubtitlePanel::portraitName);
    t.Field("panel", &StandardSubtitlePanel::panel);
});
}  // namespace

void StandardSubtitlePanel::OnEnable() {
    auto& dialogue = world().Get<DialogueManager>();
    // The handlers capture `this`, so they must be removed before the panel goes away.
    lineStartedToken_ = dialogue.AddLineStartedHandler([this](const Subtitle& s) { ShowSubtitle(s); });
    lineEndedToken_ = dialogue.AddLineEndedHandler([this](const Subtitle&) { HideSubtitle(); });
    conversationEndedToken_ = dialogue.AddConversationEndedHandler([this](Transform*) { HideSubtitle(); });
}

void StandardSubtitlePanel::OnDisable() {
    auto* dialogue = world().Find<DialogueManager>();
    // Without a manager there is no handler list left to remove from.
    if (!dialogue) return;
    dialogue->RemoveLineStartedHandler(lineStartedToken_);
    dialogue->RemoveLineEndedHandler(lineEndedToken_);
    dialogue->RemoveConversationEndedHandler(conversationEndedToken_);
    lineStartedToken_ = lineEndedToken_ = conversationEndedToken_ = 0;
}

void StandardSubtitlePanel::Start() {
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void StandardSubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
    if (GameObject* p = panel.get()) p->SetActive(true);
    if (Text* name = portraitName.get()) name->SetText(subtitle.speakerDisplayName);
    if (Text* line = subtitleText.get()) line->SetText(subtitle.text);
}

// May run twice in a row, for the line's end and then the conversation's; the second call sets the
// same state again.
void StandardSubtitlePanel::HideSubtitle() {
    if (GameObject* p = panel.get()) p->SetActive(false);
    if (Text* name = portraitName.get()) name->SetText("");
    if (Text* line = subtitleText.get()) line->SetText("");
}

}  // namespace engine
