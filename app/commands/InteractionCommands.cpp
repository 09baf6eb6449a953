/*
 * Checks what the player has in hand, either carried or held by the physics grab. Both commands
 * turn their argument into an expected object, ask the player's component for the actual one, and
 * let Compare decide.
 */
#include "app/commands/InteractionCommands.h"

#include <string>
#include <vector>

#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "Script/Player/PlayerCarrySystem.h"
#include "Script/Player/PlayerPhysGrabber.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/physics/Rigidbody.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// Null gives the same word a scenario writes for it, so results read like the arguments.
std::string PathOf(const engine::GameObject* go) { return go ? go->transform()->path() : std::string("none"); }

// `none`, or the object at the path; false (with the failure) when the path finds nothing.
bool Expected(const std::string& path, engine::GameObject*& out, R& r) {
    // Cleared first, so `none` succeeds with a null object, which Compare then matches against
    // empty hands.
    out = nullptr;
    if (path == "none") return true;
    out = CommandHelpers::Object(path, r);
    return out != nullptr;
}

// Compares the objects themselves, not their paths; two nulls are a match. The paths are only for
// the text.
R Compare(const std::string& what, engine::GameObject* got, engine::GameObject* want) {
    if (got != want) return R::Fail(what + " " + PathOf(got) + ", expected " + PathOf(want));
    return R::Ok(what + " " + PathOf(got));
}

R ExpectCarried(Host& host, const Args& a) {
    R r;
    engine::GameObject* want = nullptr;
    // Resolved before the player is searched, so a wrong path is reported first.
    if (!Expected(a[0], want, r)) return r;
    auto* carrier = engine::ObjectSearch::FindObjectOfType<Script::Player::PlayerCarrySystem>(host.runtime());
    if (!carrier) return R::Fail("there is no PlayerCarrySystem in the loaded scenes");
    auto* item = carrier->Current();
    return Compare("the hands carry", item ? item->gameObject() : nullptr, want);
}

R ExpectHeld(Host& host, const Args& a) {
    R r;
    engine::GameObject* want = nullptr;
    if (!Expected(a[0], want, r)) return r;
    auto* grabber = engine::ObjectSearch::FindObjectOfType<Script::Player::PlayerPhysGrabber>(host.runtime());
    if (!grabber) return R::Fail("there is no PlayerPhysGrabber in the loaded scenes");
    // The body is asked for only while an item is held; otherwise null stands for an empty grab.
    engine::Rigidbody* body = grabber->HasItem() ? grabber->grabbedBody() : nullptr;
    return Compare("the grab holds", body ? body->gameObject() : nullptr, want);
}

}  // namespace

void InteractionCommands::Register(ScenarioRunner& r) {
    r.Add("expect-carried", 1, 1, "PATH|none", ExpectCarried);
    r.Add("expect-held", 1, 1, "PATH|none", ExpectHeld);
}

}  // namespace app
