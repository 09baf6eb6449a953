/*
 * Feeds player input into the game. Keys, mouse and fingers are queued on the InputSystem as
 * device events, while the joystick and named actions are given a value directly. Those commands
 * return without stepping the host; Walk is the one that holds its input, steps the host for a
 * time and releases it again. Where reports the position that results.
 */
#include "app/commands/InputCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/PlayerMove.h"
#include "app/ScenarioRunner.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/FloatText.h"
#include "engine/ui/OnScreenJoystick.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;
using engine::Vector2;

// Both limits are used twice, by the checks in Register and by the handlers' own parsing, so the
// two accept the same range.
constexpr double kMaxPixels = 100000.0;
constexpr long long kMaxFinger = 1000;

// Reads within -limit to limit and has no way to report a bad text, so callers depend on the
// argument check given in Register. The limit passed here has to match the one there.
float Num(const std::string& text, double limit) {
    double d = 0;
    ArgumentCheck::ReadNumber(text, -limit, limit, d);
    return static_cast<float>(d);
}

// Same contract as Num: a refused text is not reported to the caller.
int Finger(const std::string& text) {
    long long id = 0;
    ArgumentCheck::ReadWhole(text, 0, kMaxFinger, id);
    return static_cast<int>(id);
}

engine::InputSystem& Input(Host& host) { return host.runtime().Get<engine::InputSystem>(); }

R Joystick(Host& host, const Args& a) {
    auto* stick = engine::ObjectSearch::FindObjectOfType<engine::OnScreenJoystick>(host.runtime());
    if (!stick) return R::Fail("there is no on-screen joystick");
    stick->SetKnob(Vector2(Num(a[0], 1.0), Num(a[1], 1.0)));
    // Read back after the knob is set, so the result shows what the game will read, which can
    // differ from the numbers given.
    Vector2 n = stick->normalized();
    return R::Ok("joystick reads (" + engine::FloatText::Format(n.x) + ", " + engine::FloatText::Format(n.y) + ")");
}

R Action(Host& host, const Args& a) {
    engine::InputAction* action = Input(host).FindAction(a[0]);
    if (!action) return R::Fail("there is no input action " + a[0] + " in the loaded action assets");
    // A press is held as a value of 1 on the x axis, and it stays until `release`.
    if (a[1] == "press") action->Hold(Vector2(1, 0));
    else if (a[1] == "release") action->ReleaseHold();
    else action->Hold(Vector2(Num(a[1], kMaxPixels), a.size() > 2 ? Num(a[2], kMaxPixels) : 0.0f));
    // A disabled action reads nothing; the held value counts once it is enabled.
    return R::Ok(action->enabled() ? std::string() : action->name() + " is disabled: it reads (0, 0) until enabled");
}

// An empty string means the arguments are accepted. The second word decides the form: `press 1` is
// refused for its extra value, while anything other than press or release must be a number in
// range.
std::string CheckAction(const Args& a) {
    if (a[1] == "press" || a[1] == "release") return a.size() > 2 ? "press and release take no value" : "";
    return ArgumentCheck::All({ArgumentCheck::Number(1, -kMaxPixels, kMaxPixels),
                               ArgumentCheck::Number(2, -kMaxPixels, kMaxPixels)})(a);
}

R KeyCommand(Host& host, const Args& a) {
    // The dereference needs a known key name; CheckKey, registered with this command, is what
    // refuses the others.
    Input(host).QueueKey(*engine::KeyFromName(a[0]), a[1] == "down");
    return R::Ok();
}

std::string CheckKey(const Args& a) { return engine::KeyFromName(a[0]) ? "" : "'" + a[0] + "' is not a key name"; }

R MouseMove(Host& host, const Args& a) {
    Input(host).QueueMouseMove(Vector2(Num(a[0], kMaxPixels), Num(a[1], kMaxPixels)));
    return R::Ok();
}

R MouseRight(Host& host, const Args& a) {
    Input(host).QueueMouseButton(engine::MouseButton::Right, a[0] == "down");
    return R::Ok();
}

R FingerDown(Host& host, const Args& a) {
    // The ID ties a touch together: later moves and the release must use the same one. This
    // position is a point, while finger-move takes a distance.
    Input(host).QueueTouchDown(Finger(a[0]), Vector2(Num(a[1], kMaxPixels), Num(a[2], kMaxPixels)));
    return R::Ok();
}

R FingerMove(Host& host, const Args& a) {
    Input(host).QueueTouchMove(Finger(a[0]), Vector2(Num(a[1], kMaxPixels), Num(a[2], kMaxPixels)));
    return R::Ok();
}

R FingerUp(Host& host, const Args& a) {
    Input(host).QueueTouchUp(Finger(a[0]));
    return R::Ok();
}

// Holds the player's move source (the joystick or the move action the driver chose) at this
// value for that long, then lets go.
R Walk(Host& host, const Args& a) {
    double seconds = 0;
    ArgumentCheck::ReadNumber(a[0], 0.0, ArgumentCheck::kMaxWaitSeconds, seconds);
    std::string why;
    // If nothing can be held, no time is stepped and the reason is passed on.
    if (!PlayerMove::Hold(host.runtime(), Vector2(Num(a[1], 1.0), Num(a[2], 1.0)), &why)) return R::Fail(why);
    host.StepSeconds(seconds);
    // Comes after the steps, since the value must stay held while they run, and before the result,
    // so the next command does not start with the player still walking.
    PlayerMove::Release(host.runtime());
    // Looked up only now because the player may disappear during the walk; that is reported as a
    // plain result, not as a failure.
    engine::Transform* body = PlayerMove::Body(host.runtime());
    return R::Ok(body ? "player at " + engine::FloatText::Format(body->position()) : "the player is gone");
}

R Where(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    std::string text = a[0] + " at " + engine::FloatText::Format(go->transform()->position());
    if (auto* c = go->GetComponent<engine::PlayerCharacterController>()) {
        // Yaw comes from the object's transform but pitch from the controller, so both are given
        // only for an object that has one.
        float yaw = go->transform()->eulerAngles().y;
        text += ", yaw " + engine::FloatText::Format(yaw) + ", pitch " + engine::FloatText::Format(c->pitch());
    }
    return R::Ok(text);
}

}  // namespace

void InputCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    const auto px = kMaxPixels;
    r.Add("joystick", 2, 2, "X Y", Joystick, C::All({C::Number(0, -1, 1), C::Number(1, -1, 1)}));
    r.Add("action", 2, 3, "NAME X [Y] | NAME press|release", Action, CheckAction);
    r.Add("key", 2, 2, "NAME down|up", KeyCommand, C::All({CheckKey, C::OneOf(1, {"down", "up"})}));
    r.Add("mouse-move", 2, 2, "DX DY", MouseMove, C::All({C::Number(0, -px, px), C::Number(1, -px, px)}));
    r.Add("mouse-right", 1, 1, "down|up", MouseRight, C::OneOf(0, {"down", "up"}));
    r.Add("finger-down", 3, 3, "ID X Y", FingerDown,
          C::All({C::Whole(0, 0, kMaxFinger), C::Number(1, -px, px), C::Number(2, -px, px)}));
    r.Add("finger-move", 3, 3, "ID DX DY", FingerMove,
          C::All({C::Whole(0, 0, kMaxFinger), C::Number(1, -px, px), C::Number(2, -px, px)}));
    r.Add("finger-up", 1, 1, "ID", FingerUp, C::Whole(0, 0, kMaxFinger));
    r.Add("walk", 3, 3, "SECONDS X Y", Walk,
          C::All({C::Number(0, 0.0, C::kMaxWaitSeconds), C::Number(1, -1, 1), C::Number(2, -1, 1)}));
    r.Add("where", 1, 1, "PATH", Where);
}

}  // namespace app
