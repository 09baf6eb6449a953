/*
 * Plays the user at the HUD: clicks options, taps the shoot button, moves pointers, and checks
 * what the screen shows. Clicks go through CanBeClicked and then the EventSystem, so a button the
 * user could not press makes the command fail with the reason. Pointer commands submit an event
 * and step one frame, and they depend on each other: a pointer must be put down before it can be
 * dragged or lifted. The expect commands compare labels, alpha and rectangles with what is there
 * now. Handlers read their numbers with Read, which relies on the checks made in Register.
 */
#include "app/commands/UiCommands.h"

#include <cmath>

#include "Script/Interactions/InteractionUI.h"
#include "Script/Uis/UiManager.h"
#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScreenState.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/math/FloatText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;
using C = ArgumentCheck;
using Script::Interactions::InteractionUI;
using Script::Interactions::InteractionUIButton;

// Used both by the checks in Register and by Read in the handlers; the two must keep the same
// range.
constexpr long long kMaxOption = 64;
constexpr long long kMaxPointer = 1000;
constexpr double kMaxTolerance = 1.0e6;
constexpr float kAlphaTolerance = 0.001f;
constexpr float kRectTolerance = 0.5f;  // pixels

std::string Num(float v) { return engine::FloatText::Format(v); }

// Drops the verdict of ReadNumber, so call it only for an argument that Register checks against
// the same or a narrower range. Option numbers and pointer ids pass through float unharmed, as
// whole numbers up to 64 and 1000 are exact in it.
float Read(const std::string& text, double min = -C::kMaxCoordinate, double max = C::kMaxCoordinate) {
    double d = 0;
    C::ReadNumber(text, min, max, d);  // checked before the run
    return static_cast<float>(d);
}

// Returns null with the failure already written to r, so callers just return r.
InteractionUI* Panel(R& r) {
    auto* manager = engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(engine::Runtime::Current());  // the host's one world
    // The comma expression stores the failure in r first and then returns null.
    if (!manager) return r = R::Fail("there is no HUD (no UiManager in the loaded scenes)"), nullptr;
    InteractionUI* panel = manager->InteractionUI();
    if (!panel) r = R::Fail("the HUD has no option panel");
    return panel;
}

// The quick button for 0, slot k - 1 for k; null when there is no such button.
InteractionUIButton* OptionButton(InteractionUI* panel, std::size_t n) {
    if (n == 0) return panel->quickButton();
    return n <= panel->slots().size() ? panel->slots()[n - 1].get() : nullptr;
}

R ClickOption(Host&, const Args& a) {
    R r;
    InteractionUI* panel = Panel(r);
    if (!panel) return r;
    auto n = static_cast<std::size_t>(Read(a[0], 0, kMaxOption));
    InteractionUIButton* b = OptionButton(panel, n);
    if (!b) return R::Fail("the panel has no option button " + a[0]);
    // A button can exist without offering anything: it must be active along with its parents and
    // have an option bound to it.
    if (!b->gameObject()->activeInHierarchy() || !b->boundOption()) return R::Fail("option button " + a[0] + " is hidden");
    engine::Button* button = b->_button.get();
    if (!button) return R::Fail("option button " + a[0] + " has no button");
    std::string why;
    // ClickElement runs only if the button itself accepts a click; either refusal leaves its
    // reason in why.
    if (!button->CanBeClicked(&why) ||
        !engine::Runtime::Current().Get<engine::EventSystem>().ClickElement(button->gameObject(), &why))
        return R::Fail("cannot click option " + a[0] + ": " + why);
    return R::Ok("clicked option " + a[0] + " \"" + b->boundOption()->Label + "\"");
}

R Options(Host&, const Args&) {
    R r;
    InteractionUI* panel = Panel(r);
    if (!panel) return r;
    std::string out;
    // Runs up to and including the slot count, because number 0 is the quick button and slot k has
    // number k + 1: with 3 slots, n goes from 0 to 3. Hidden buttons are skipped but keep their
    // numbers, so a printed number can be given to click-option.
    for (std::size_t n = 0; n <= panel->slots().size(); ++n) {
        InteractionUIButton* b = OptionButton(panel, n);
        if (!b || !b->gameObject()->activeInHierarchy() || !b->boundOption()) continue;
        const auto& o = *b->boundOption();
        if (!out.empty()) out += "\n";
        out += std::to_string(n) + (n == 0 ? " quick: " : " slot " + std::to_string(n - 1) + ": ") + "\"" + o.Label + "\"";
        out += o.InputType == Script::Interactions::InteractInputType::Hold ? " hold " + Num(o.HoldDuration) + " s" : " tap";
        if (!o.Icon.empty()) out += " icon " + o.Icon;
    }
    return R::Ok(out.empty() ? "no options shown" : out);
}

R ExpectOption(Host& host, const Args& a) {
    R r;
    if (!Panel(r)) return r;
    // The option buttons shown now, in order: the quick button, then the slots.
    const std::vector<ScreenState::Option> shown = ScreenState::Options(host.runtime());
    // Here N counts the shown buttons, not the places in the panel: with the quick button hidden,
    // 0 is the first slot shown, while click-option 0 still means the quick button.
    auto n = static_cast<std::size_t>(Read(a[0], 0, kMaxOption));
    // Labels are quoted and a missing option is the bare word none, so a button labelled none is
    // not mistaken for no button.
    std::string got = n < shown.size() ? "\"" + shown[n].label + "\"" : std::string("none");
    std::string want = a[1] == "none" ? a[1] : "\"" + a[1] + "\"";
    if (got != want) return R::Fail("option " + a[0] + " is " + got + ", expected " + want);
    return R::Ok("option " + a[0] + " is " + got);
}

engine::EventSystem& Events() { return engine::Runtime::Current().Get<engine::EventSystem>(); }

// A tap on the HUD's shoot button, as a finger's: it fails when the button is hidden or covered.
R Shoot(Host& host, const Args&) {
    auto* manager = engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(host.runtime());
    if (!manager) return R::Fail("there is no HUD (no UiManager in the loaded scenes)");
    engine::Button* button = manager->WeaponButton().ButtonShoot.get();
    if (!button) return R::Fail("the HUD has no shoot button");
    std::string why;
    if (!button->CanBeClicked(&why) || !Events().ClickElement(button->gameObject(), &why))
        return R::Fail("cannot tap the shoot button: " + why);
    // Read after the tap, so the reply shows the label as the tap left it; a button without a
    // label is fine.
    engine::Text* label = manager->WeaponButton().ButtonText.get();
    return R::Ok("tapped the shoot button" + (label ? " (\"" + label->text() + "\")" : std::string()));
}

R PointerDown(Host& host, const Args& a) {
    int id = static_cast<int>(Read(a[0]));
    // Each id is one finger, so a second press without a release between them is refused.
    if (Events().IsPointerDown(id)) return R::Fail("pointer " + a[0] + " is down already");
    engine::Vector2 at(Read(a[1]), Read(a[2]));
    Events().SubmitPointer(engine::PointerAction::Down, id, at);
    // Runs one frame with the press submitted before the scenario's next command.
    host.StepFrames(1);
    return R::Ok("pointer " + a[0] + " down at (" + Num(at.x) + ", " + Num(at.y) + ")");
}

R PointerDrag(Host& host, const Args& a) {
    int id = static_cast<int>(Read(a[0]));
    engine::Vector2 at;
    if (!Events().IsPointerDown(id) || !Events().PointerPosition(id, at)) return R::Fail("pointer " + a[0] + " is not down");
    // The arguments are a step from where the pointer is, not a target: from (100, 200), a drag of
    // 30 -50 ends at (130, 150). Drags therefore add up.
    at = at + engine::Vector2(Read(a[1]), Read(a[2]));
    Events().SubmitPointer(engine::PointerAction::Move, id, at);
    host.StepFrames(1);
    return R::Ok("pointer " + a[0] + " at (" + Num(at.x) + ", " + Num(at.y) + ")");
}

R PointerUp(Host& host, const Args& a) {
    int id = static_cast<int>(Read(a[0]));
    engine::Vector2 at;
    // The release needs a place, so it happens where the pointer is now; move it first with
    // pointer-drag to let go elsewhere.
    if (!Events().IsPointerDown(id) || !Events().PointerPosition(id, at)) return R::Fail("pointer " + a[0] + " is not down");
    Events().SubmitPointer(engine::PointerAction::Up, id, at);
    host.StepFrames(1);
    return R::Ok("pointer " + a[0] + " up");
}

R ExpectAlpha(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    // What the element shows: its graphic's alpha (when it has one) times every group above.
    float alpha = engine::CanvasGroup::CombinedAlpha(go);
    // A graphic of alpha 0.5 under groups that combine to 0.5 shows 0.25; an object without a
    // graphic has the groups' value alone.
    if (auto* g = go->GetComponent<engine::Graphic>()) alpha *= g->drawColor().a;
    float want = Read(a[1], 0, 1);
    float tolerance = a.size() > 2 ? Read(a[2], 0, kMaxTolerance) : kAlphaTolerance;
    // Written as a negated comparison so that an alpha that is not a number fails instead of
    // passing.
    if (!(std::fabs(alpha - want) <= tolerance)) return R::Fail(a[0] + " has alpha " + Num(alpha) + ", expected " + a[1]);
    return R::Ok(a[0] + " has alpha " + Num(alpha));
}

R ExpectRect(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    // An object without a rect transform fills its parent's rectangle (a canvas the screen).
    engine::Rect got = engine::RectTransform::ScreenRectOf(go);
    float want[] = {Read(a[1]), Read(a[2]), Read(a[3]), Read(a[4])};
    float have[] = {got.x, got.y, got.width, got.height};
    float tolerance = a.size() > 5 ? Read(a[5], 0, kMaxTolerance) : kRectTolerance;
    std::string text = "(" + Num(got.x) + ", " + Num(got.y) + ", " + Num(got.width) + ", " + Num(got.height) + ")";
    // Each of x, y, width and height must be within the tolerance by itself. With the default 0.5,
    // a width of 100.5 passes for 100 and 100.75 fails.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(have[i] - want[i]) <= tolerance)) return R::Fail(a[0] + " is at " + text);
    return R::Ok(a[0] + " is at " + text);
}

// Builds one check for a run of neighbouring arguments: Numbers(1, 4) covers arguments 1 to 4 and
// leaves the path at 0 alone.
C::Check Numbers(std::size_t from, std::size_t count) {
    std::vector<C::Check> checks;
    for (std::size_t i = 0; i < count; ++i) checks.push_back(C::Number(from + i, -C::kMaxCoordinate, C::kMaxCoordinate));
    return C::All(std::move(checks));
}

}  // namespace

// A range changed here has to change in the handler's Read call too. The last check of
// expect-alpha and of expect-rect is for the optional tolerance, for which the handlers have a
// default.
void UiCommands::Register(ScenarioRunner& r) {
    r.Add("click-option", 1, 1, "N", ClickOption, C::Whole(0, 0, kMaxOption));
    r.Add("options", 0, 0, "", Options);
    r.Add("expect-option", 2, 2, "N LABEL", ExpectOption, C::Whole(0, 0, kMaxOption));
    r.Add("shoot", 0, 0, "", Shoot);
    r.Add("pointer-down", 3, 3, "ID X Y", PointerDown, C::All({C::Whole(0, -kMaxPointer, kMaxPointer), Numbers(1, 2)}));
    r.Add("pointer-drag", 3, 3, "ID DX DY", PointerDrag, C::All({C::Whole(0, -kMaxPointer, kMaxPointer), Numbers(1, 2)}));
    r.Add("pointer-up", 1, 1, "ID", PointerUp, C::Whole(0, -kMaxPointer, kMaxPointer));
    r.Add("expect-alpha", 2, 3, "PATH VALUE [TOLERANCE]", ExpectAlpha,
          C::All({C::Number(1, 0, 1), C::Number(2, 0, kMaxTolerance)}));
    r.Add("expect-rect", 5, 6, "PATH X Y W H [TOLERANCE]", ExpectRect,
          C::All({Numbers(1, 4), C::Number(5, 0, kMaxTolerance)}));
}

}  // namespace app
