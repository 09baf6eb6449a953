/*
 * Lets a scenario drive cutscenes and check them together with the level's input gate. Register
 * binds each handler to its words, argument counts and argument check, and a handler answers with
 * a CommandResult. Handlers that take a path resolve it through CutsceneAt, and what they report
 * about a cutscene comes from Describe, so passes and failures carry the same state text.
 */
#include "app/commands/CutsceneCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "Script/Levels/LevelInput.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/platform/Application.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/math/FloatText.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// These words are also what expect-cutscene compares its argument with, so a changed word must
// change in Register's OneOf list and usage text too.
const char* StateName(engine::CutsceneState state) {
    switch (state) {
        case engine::CutsceneState::Playing: return "playing";
        case engine::CutsceneState::Paused: return "paused";
        case engine::CutsceneState::Stopped: return "stopped";
    }
    // Reached only by a value outside the three enumerators; it then reads as stopped.
    return "stopped";
}

std::string Describe(const engine::Cutscene& c) {
    return engine::FieldText::PathOf(&c) + " " + StateName(c.state()) + " at " + engine::FloatText::Format(c.currentTime()) +
           " of " + engine::FloatText::Format(c.length()) + " s";
}

// Null means r already holds the reason, so callers return r at once.
engine::Cutscene* CutsceneAt(const std::string& path, R& r) {
    engine::GameObject* go = CommandHelpers::Object(path, r);
    if (!go) return nullptr;
    auto* cutscene = go->GetComponent<engine::Cutscene>();
    if (!cutscene) r = R::Fail(path + " has no Cutscene");
    return cutscene;
}

// The member function is a template argument, so each action becomes a plain function with the
// handler signature. Ok only says the call was made: the state in the text is read afterwards, and
// expect-cutscene is what turns a state into a pass or a failure.
template <void (engine::Cutscene::*Action)()>
R Act(Host&, const Args& a) {
    R r;
    engine::Cutscene* cutscene = CutsceneAt(a[0], r);
    if (!cutscene) return r;
    (cutscene->*Action)();
    return R::Ok(Describe(*cutscene));
}

// cutscene preview PATH SECONDS: the editor's preview, with the game not playing while clips
// get their calls.
R Preview(Host&, const Args& a) {
    R r;
    engine::Cutscene* cutscene = CutsceneAt(a[0], r);
    if (!cutscene) return r;
    if (!engine::Application::isEditor()) return R::Fail("the cutscene preview is the editor's: run with --editor");
    double seconds = 0;
    CommandHelpers::ParseNumber(a[1], seconds);
    // Saved rather than assumed, and put back before either return below, so a refused preview
    // leaves the flag as it was too.
    const bool wasPlaying = engine::Application::isPlaying();
    engine::Application::SetPlaying(false);
    const bool done = cutscene->Preview(static_cast<float>(seconds));
    engine::Application::SetPlaying(wasPlaying);
    if (!done) return R::Fail("not previewed: " + Describe(*cutscene));
    std::string text = "previewed " + Describe(*cutscene);
    const auto& line = cutscene->world().Get<engine::CutsceneSequencer>().previewSubtitle();
    if (!line.text.empty())
        text += "; preview subtitle \"" + line.text + "\" in (" + engine::FloatText::Format(line.color.r) + ", " +
                engine::FloatText::Format(line.color.g) + ", " + engine::FloatText::Format(line.color.b) + ", " +
                engine::FloatText::Format(line.color.a) + ")";
    return R::Ok(text);
}

R ExpectCutscene(Host&, const Args& a) {
    R r;
    engine::Cutscene* cutscene = CutsceneAt(a[0], r);
    if (!cutscene) return r;
    if (a[1] != StateName(cutscene->state())) return R::Fail(Describe(*cutscene));
    return R::Ok(Describe(*cutscene));
}

R Cutscenes(Host& h, const Args&) {
    const auto& all = h.runtime().Get<engine::CutsceneSequencer>().cutscenes();
    // An empty list is an answer, not a failure.
    if (all.empty()) return R::Ok("no cutscenes");
    std::string text;
    // Describe is never empty, so an empty text marks the first entry and the newline goes only
    // between entries.
    for (const engine::Cutscene* c : all) text += (text.empty() ? "" : "\n") + Describe(*c);
    return R::Ok(text);
}

R ExpectInput(Host& h, const Args& a) {
    auto* input = engine::ObjectSearch::FindObjectOfType<Script::Levels::LevelInput>(h.runtime());
    // A missing gate fails even for `expect-input false`: absent does not count as closed.
    if (!input) return R::Fail("no LevelInput in the loaded scenes");
    std::string text = std::string("CanUseInput is ") + (input->CanUseInput() ? "true" : "false");
    if (input->CanUseInput() != (a[0] == "true")) return R::Fail(text);
    return R::Ok(text);
}

}  // namespace

void CutsceneCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.AddVerb("cutscene", "play", 1, 1, "PATH", Act<&engine::Cutscene::Play>);
    r.AddVerb("cutscene", "pause", 1, 1, "PATH", Act<&engine::Cutscene::Pause>);
    r.AddVerb("cutscene", "stop", 1, 1, "PATH", Act<&engine::Cutscene::Stop>);
    // Check indexes count from 0 after the verb, so 1 is SECONDS. Negative seconds pass the check
    // and reach Preview as they are.
    r.AddVerb("cutscene", "preview", 2, 2, "PATH SECONDS", Preview, C::Number(1, -C::kMaxWaitSeconds, C::kMaxWaitSeconds));
    r.Add("expect-cutscene", 2, 2, "PATH playing|paused|stopped", ExpectCutscene,
          C::OneOf(1, {"playing", "paused", "stopped"}));
    r.Add("cutscenes", 0, 0, "", Cutscenes);
    r.Add("expect-input", 1, 1, "true|false", ExpectInput, C::OneOf(0, {"true", "false"}));
}

}  // namespace app
