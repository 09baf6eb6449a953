/*
 * Lets a scenario question follower NPCs, paths on the navigation mesh and walking agents.
 * Register ties each command word to a handler, with its argument count and, where an argument
 * must come from a fixed list, a check. A handler finds its objects by path through
 * CommandHelpers, handing over the result r and returning it as it stands when the lookup gives
 * null. The handlers only read state: nothing is moved and no frame is run.
 */
#include "app/commands/NavigationCommands.h"

#include "Script/Npcs/Npc.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "engine/core/object/GameObject.h"
#include "engine/math/FloatText.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/PathfindingAgent.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// expect-state PATH Idle|Follow: the follower NPC's state.
R ExpectState(Host&, const Args& a) {
    R r;
    auto* npc = dynamic_cast<Script::Npcs::Npc*>(CommandHelpers::ComponentAt(a[0], "Npc", r));
    if (!npc) return r;
    // Every state other than Follow is reported as Idle, so a further state would need its own
    // word here and in the OneOf list in Register.
    const std::string state = npc->_state == Script::Npcs::Npc::State::Follow ? "Follow" : "Idle";
    if (state != a[1]) return R::Fail(a[0] + " is in state " + state);
    return R::Ok(a[0] + " is in state " + state);
}

// navpath FROM_PATH TO_PATH: the corners of the path between two objects, and its length.
R NavPath(Host& host, const Args& a) {
    R r;
    engine::GameObject* from = CommandHelpers::Object(a[0], r);
    if (!from) return r;
    engine::GameObject* to = CommandHelpers::Object(a[1], r);
    if (!to) return r;
    engine::NavMesh* mesh = host.runtime().Get<engine::NavigationSystem>().MeshFor(from->scene());
    // A missing mesh or path is an answer, not a failure: navpath only reports, so it returns Ok
    // here and below.
    if (!mesh) return R::Ok("no path (the scene has no navigation mesh)");
    std::vector<engine::Vector3> corners;
    engine::NavPathStatus status = mesh->CalculatePath(from->transform()->position(), to->transform()->position(), corners);
    if (status != engine::NavPathStatus::Complete || corners.empty()) {
        std::string why = status == engine::NavPathStatus::Partial ? "the target cannot be reached"
                          : status == engine::NavPathStatus::NoEnd ? "the target is off the mesh"
                                                                   : "the start is off the mesh";
        return R::Ok("no path (" + why + ")");
    }
    float length = 0.0f;
    std::string text;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Sums the straight pieces between neighbouring corners: (0, 0, 0), (3, 0, 0), (3, 0, 4)
        // give 3 + 4 = 7, and a single corner gives 0.
        if (i > 0) length += engine::Vector3::Distance(corners[i - 1], corners[i]);
        text += (i ? " " : "") + engine::FloatText::Format(corners[i]);
    }
    return R::Ok(std::to_string(corners.size()) + " corners " + text + ", length " + engine::FloatText::Format(length));
}

// expect-walking PATH true|false: the agent moves faster than 0.1 m/s.
R ExpectWalking(Host&, const Args& a) {
    R r;
    auto* agent = dynamic_cast<engine::PathfindingAgent*>(CommandHelpers::ComponentAt(a[0], "PathfindingAgent", r));
    if (!agent) return r;
    // Compares squares, which needs no root: the limit 0.01 is 0.1 times 0.1. An agent at 0.2 m/s
    // gives 0.04 and walks.
    const bool walking = agent->velocity().sqrMagnitude() > 0.01f;
    const std::string speed = engine::FloatText::Format(agent->velocity().magnitude());
    if (walking != (a[1] == "true"))
        return R::Fail(a[0] + (walking ? " walks" : " stands") + " (speed " + speed + " m/s)");
    return R::Ok(a[0] + (walking ? " walks" : " stands") + " (speed " + speed + " m/s)");
}

}  // namespace

void NavigationCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("expect-state", 2, 2, "PATH Idle|Follow", ExpectState, C::OneOf(1, {"Idle", "Follow"}));
    r.Add("navpath", 2, 2, "FROM_PATH TO_PATH", NavPath);
    r.Add("expect-walking", 2, 2, "PATH true|false", ExpectWalking, C::OneOf(1, {"true", "false"}));
}

}  // namespace app
