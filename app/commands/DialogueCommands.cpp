/*
 * Plays conversations from a scenario, and also runs Lua code and raises game events. Talk starts
 * a conversation, Continue moves past a line, and Choose steps the host until a menu appears and
 * then picks from it. They share the DialogueManager of the current runtime, and Where puts its
 * state into words for their results. Responses reads the menu's buttons on screen instead of the
 * manager's list.
 */
#include "app/commands/DialogueCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/dialogue/StandardResponseMenu.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/math/FloatText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/events/GameEventBus.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

constexpr long long kMaxEntry = 1000000;   // dialogue entry ids
constexpr long long kMaxResponse = 1000;   // response numbers of a menu
constexpr double kMenuWaitSeconds = 60.0;  // how long `choose` waits for the menu

R Talk(Host&, const Args& a) {
    R r;
    engine::GameObject* actor = CommandHelpers::Object(a[0], r);
    if (!actor) return r;
    engine::GameObject* conversant = CommandHelpers::Object(a[1], r);
    if (!conversant) return r;
    // Stands for an omitted ENTRY. The check accepts -1 as well, so writing it out is the same as
    // leaving it off.
    int entry = -1;
    if (a.size() > 3) {
        long long n = 0;
        if (!ArgumentCheck::ReadWhole(a[3], -1, kMaxEntry, n)) return R::Bad("ENTRY is a whole number");
        entry = static_cast<int>(n);
    }
    auto& dm = engine::Runtime::Current().Get<engine::DialogueManager>();
    if (!dm.StartConversation(a[2], actor->transform(), conversant->transform(), entry))
        return R::Fail("conversation " + a[2] + " did not start");
    return R::Ok("conversation " + a[2] + " started");
}

// The order decides what is told: a current subtitle wins over open responses, and the title is
// the last resort. With no subtitle and three responses it gives "3 responses"; with a subtitle it
// gives the speaker and the line.
std::string Where() {
    auto& dm = engine::Runtime::Current().Get<engine::DialogueManager>();
    if (!dm.IsConversationActive()) return "no conversation";
    if (auto* s = dm.CurrentSubtitle()) return s->speakerDisplayName + ": " + s->text;
    if (!dm.CurrentResponses().empty()) return std::to_string(dm.CurrentResponses().size()) + " responses";
    return "conversation " + dm.CurrentConversationTitle();
}

R Continue(Host&, const Args&) {
    if (!engine::Runtime::Current().Get<engine::DialogueManager>().Continue()) return R::Fail("no line to continue: " + Where());
    // Read after the advance, so it shows the line or menu that came next, or "no conversation" if
    // that was the last line.
    return R::Ok(Where());
}

R Choose(Host& host, const Args& a) {
    long long n = 0;
    if (!ArgumentCheck::ReadWhole(a[0], 0, kMaxResponse, n)) return R::Bad("choose takes a response number");
    auto& dm = engine::Runtime::Current().Get<engine::DialogueManager>();
    // As a player would, it waits for the menu while the lines before it are still shown.
    const double until = host.runtime().clock().unscaledTime() + kMenuWaitSeconds;
    // The wait ends when the conversation ends, a menu opens, the unscaled clock reaches the limit
    // or the host stops. A menu that is already open costs no step.
    while (dm.IsConversationActive() && dm.CurrentResponses().empty() && host.runtime().clock().unscaledTime() < until &&
           !host.stopped())
        host.Step();
    // Each way out of the loop without a menu lands here; Where() tells a conversation that ended
    // from one still showing a line.
    if (dm.CurrentResponses().empty())
        return R::Fail("no response menu within " + std::to_string(static_cast<int>(kMenuWaitSeconds)) + " s: " + Where());
    // Responses count from 0: a menu of three takes 0, 1 and 2, and 3 fails here, before it can
    // index past the end of the list.
    if (n >= static_cast<long long>(dm.CurrentResponses().size()))
        return R::Fail("no response " + a[0] + " in a menu of " + std::to_string(dm.CurrentResponses().size()));
    // Copied before Choose, because choosing can replace the response list this text lives in.
    const std::string chosen = dm.CurrentResponses()[static_cast<std::size_t>(n)].text;
    if (!dm.Choose(static_cast<int>(n))) return R::Fail("no response " + a[0] + ": " + Where());
    return R::Ok("chose " + a[0] + ") " + chosen);
}

// The response buttons on screen, as a person sees them: their texts and where to click.
R Responses(Host& host, const Args&) {
    auto* menu = engine::ObjectSearch::FindObjectOfType<engine::StandardResponseMenu>(host.runtime());
    if (!menu) return R::Fail("there is no response menu in the loaded scenes");
    auto num = [](float v) { return engine::FloatText::Format(v); };
    std::string out;
    // There is no upper bound: the first index without a shown button ends the list, so buttons
    // after a gap would not be listed.
    for (std::size_t i = 0;; ++i) {
        engine::Button* b = menu->ShownButton(i);
        if (!b) break;
        const engine::Text* label = engine::StandardResponseMenu::LabelOf(*b);
        // Printed below as x, y, width, height.
        engine::Rect at = engine::RectTransform::ScreenRectOf(b->gameObject());
        if (!out.empty()) out += "\n";
        out += std::to_string(i) + ") " + (label ? label->text() : std::string()) + " at (" + num(at.x) + ", " +
               num(at.y) + ", " + num(at.width) + ", " + num(at.height) + ")";
    }
    // Each shown button adds at least its number, so an empty text means that not even button 0
    // was shown.
    if (out.empty()) return R::Fail("no response buttons are shown: " + Where());
    return R::Ok(out);
}

R Lua(Host&, const Args& a) {
    if (!engine::Runtime::Current().Get<engine::LuaEnvironment>().Run(a[0], "scenario")) return R::Fail("the Lua code failed");
    return R::Ok();
}

R ExpectConversation(Host&, const Args& a) {
    bool active = engine::Runtime::Current().Get<engine::DialogueManager>().IsConversationActive();
    if (a[0] != "active" && a[0] != "none") return R::Bad("expect-conversation active|none");
    // A mismatch fails both ways: an active conversation under `none` also reports where it
    // stands, while `active` without one has nothing more to tell.
    if (active != (a[0] == "active")) return R::Fail(active ? "a conversation is active: " + Where() : "no conversation");
    return R::Ok(Where());
}

R Event(Host&, const Args& a) {
    // Ok says that the event was raised, not that anything listened to it.
    engine::Runtime::Current().Get<engine::GameEventBus>().Raise(a[0]);
    return R::Ok("raised " + a[0]);
}

}  // namespace

void DialogueCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("talk", 3, 4, "ACTOR_PATH CONVERSANT_PATH TITLE [ENTRY]", Talk, C::Whole(3, -1, kMaxEntry));
    r.Add("continue", 0, 0, "", Continue);
    r.Add("choose", 1, 1, "N", Choose, C::Whole(0, 0, kMaxResponse));
    r.Add("responses", 0, 0, "", Responses);
    // Takes exactly one argument, so code with spaces has to be quoted, as the usage text shows.
    r.Add("lua", 1, 1, "\"CODE\"", Lua);
    r.Add("expect-conversation", 1, 1, "active|none", ExpectConversation, C::OneOf(0, {"active", "none"}));
    r.Add("event", 1, 1, "NAME", Event);
}

}  // namespace app
