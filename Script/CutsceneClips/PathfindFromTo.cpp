/*
 * Moves an actor along a navigation path computed between two points, with the clip's length
 * derived from that path. Entering the clip, updating it and asking for its length all go through
 * TryCalculatePath(), which keeps the points in pathPoints and queries the mesh again when an end
 * has moved or hasPath_ was cleared. OnEnter() must come before OnUpdate() and OnReverse(),
 * because it records the pose that the one blends from and the other restores.
 */
#include "Script/CutsceneClips/PathfindFromTo.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/cutscene/ClipFunctions.h"
#include "engine/cutscene/ClipMenu.h"
#include "engine/math/FloatText.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/tween/Easing.h"

namespace Script::CutsceneClips {

namespace {

constexpr float kSameEndSq = 9.9999994e-11f;  // ends closer than 0.00001 reuse the path
constexpr float kHeightSearch = 10.0f;
// A share of the whole path, not a distance: on a path 20 units long it looks 0.2 units ahead.
constexpr float kLookAhead = 0.01f;

}  // namespace

// Picks the mesh of the actor's own scene; null without an actor.
engine::NavMesh* PathfindFromTo::Mesh() const {
    engine::GameObject* who = actor();
    if (!who) return nullptr;
    return who->world().Get<engine::NavigationSystem>().MeshFor(who->scene());
}

// A set object wins over the vector; the space matters for the vector alone.
engine::Vector3 PathfindFromTo::WorldPoint(const PositionReference& reference) const {
    if (engine::GameObject* object = reference.object.get()) return object->transform()->position();
    return TransformPosition(reference.vector, reference.space);
}

// Const because length() is const and has to refresh the path; the cast lets it write the public
// path fields, which aren't mutable.
void PathfindFromTo::TryCalculatePath() const {
    auto& self = const_cast<PathfindFromTo&>(*this);
    const engine::Vector3 to = WorldPoint(targetPosition);
    const engine::Vector3 from = WorldPoint(sourcePosition);
    // Compares squared distances: an end that moved 0.000005 gives 2.5e-11 and keeps the path, one
    // that moved 0.00002 gives 4e-10 and causes a new query.
    const bool same = hasPath_ && (from - lastFrom).sqrMagnitude() < kSameEndSq && (to - lastTo).sqrMagnitude() < kSameEndSq;
    if (!same) {
        ++pathQueries_;
        engine::NavMesh* mesh = Mesh();
        // Only a path that reaches the target counts; a partial one is none.
        if (!mesh || mesh->CalculatePath(from, to, self.pathPoints) != engine::NavPathStatus::Complete)
            self.pathPoints.clear();
        // Set after a failed query too, so an unreachable target isn't queried again until an end
        // moves or the flag is cleared.
        hasPath_ = true;
    }
    self.lastFrom = from;
    self.lastTo = to;
}

float PathfindFromTo::length() const {
    if (!actor()) return 0.0f;
    TryCalculatePath();
    // A path of 12 units at speed 3 lasts 4 seconds. The floor of 0.01 keeps a zero or negative
    // speed from dividing by zero or giving a negative length.
    return engine::ClipFunctions::GetPathLength(pathPoints) / std::max(speed, 0.01f);
}

std::string PathfindFromTo::info() const {
    if (engine::GameObject* object = targetPosition.object.get()) return "Pathfind To\n" + object->name();
    return "Pathfind To\n" + engine::FloatText::Format(targetPosition.vector);
}

void PathfindFromTo::OnEnter() {
    engine::GameObject* who = actor();
    // Forces a fresh query on entry, even when both ends are where they were.
    hasPath_ = false;
    TryCalculatePath();
    if (who) {
        wasPosition = who->transform()->position();
        wasRotation = who->transform()->rotation();
    }
    if (pathPoints.empty())
        engine::Log::Warning("Actor '" + (who ? who->name() : std::string()) + "' can't pathfind to '" +
                                 engine::FloatText::Format(targetPosition.vector) + "'",
                             who);
}

void PathfindFromTo::OnUpdate(float clipTime) {
    engine::GameObject* who = actor();
    if (pathPoints.size() < 2 || !who) return;
    engine::Transform* t = who->transform();
    // May plan the path again when an end has moved, so it has to run before the points are used
    // below.
    const float total = length();
    if (pathPoints.size() < 2) return;  // the length's re-plan found none
    // The path has no extent, and dividing by its duration would give no valid share; the actor is
    // put on the first point.
    if (total == 0.0f) {
        t->SetPosition(pathPoints.front());
        return;
    }
    // One second into a clip of 4 gives 0.25, a quarter of the way along the path.
    const float u = clipTime / total;
    engine::Vector3 p = engine::ClipFunctions::GetPointAlongPath(pathPoints, u);
    engine::Vector3 ground;
    // Takes just the height from the mesh; x and z stay on the path, and without a sample so does
    // the height.
    if (engine::NavMesh* mesh = Mesh(); mesh && mesh->SamplePosition(p, kHeightSearch, ground)) p.y = ground.y;
    const float w = GetClipWeight(clipTime);
    // The blend starts from the pose stored at entry, not from the actor's current one, so the
    // result doesn't build up from frame to frame.
    const engine::Vector3 position = engine::ClipFunctions::Ease(blendInterpolation, wasPosition, p, w);
    t->SetPosition(position);
    const engine::Vector3 ahead = engine::ClipFunctions::GetPointAlongPath(pathPoints, u + kLookAhead);
    // Measured from the blended position, where the actor really stands, so it faces the path also
    // while still blending in.
    const engine::Vector3 d = ahead - position;
    // Points this close together give no dependable direction, so the actor keeps its rotation.
    if (d.magnitude() > 0.001f) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(d, engine::Vector3::up());
        t->SetRotation(engine::ClipFunctions::Ease(blendInterpolation, wasRotation, look, w));
    }
}

void PathfindFromTo::OnReverse() {
    if (engine::GameObject* who = actor()) who->transform()->SetPositionAndRotation(wasPosition, wasRotation);
    // Makes the next request for the length or entry plan the path again.
    hasPath_ = false;
}

namespace {
const std::vector<std::string> kSpaces = {"CutsceneSpace", "ActorSpace", "WorldSpace", "ParentSpace"};

const engine::TypeRegistration<PathfindFromTo> kPathfindFromTo("PathfindFromTo", [](auto& t) {
    t.template Base<engine::ActorActionClip>();
    // The lower bound equals the floor that length() applies to the speed.
    t.Field("speed", &PathfindFromTo::speed).Range(0.01f, 1000.0f);
    // A pointer to member can't reach into the nested struct, so the parts of both references are
    // registered as properties with their own getters and setters.
    t.Property(
        "sourcePosition", [](const PathfindFromTo& c) { return c.sourcePosition.vector; },
        [](PathfindFromTo& c, engine::Vector3 v) { c.sourcePosition.vector = v; });
    t.Property(
        "sourcePositionObject", [](const PathfindFromTo& c) { return c.sourcePosition.object; },
        [](PathfindFromTo& c, engine::Ref<engine::GameObject> o) { c.sourcePosition.object = o; });
    t.Property(
         "sourcePositionSpace", [](const PathfindFromTo& c) { return c.sourcePosition.space; },
         [](PathfindFromTo& c, engine::TransformSpace s) { c.sourcePosition.space = s; })
        .EnumNames(kSpaces);
    t.Property(
        "targetPosition", [](const PathfindFromTo& c) { return c.targetPosition.vector; },
        [](PathfindFromTo& c, engine::Vector3 v) { c.targetPosition.vector = v; });
    t.Property(
        "targetPositionObject", [](const PathfindFromTo& c) { return c.targetPosition.object; },
        [](PathfindFromTo& c, engine::Ref<engine::GameObject> o) { c.targetPosition.object = o; });
    t.Property(
         "targetPositionSpace", [](const PathfindFromTo& c) { return c.targetPosition.space; },
         [](PathfindFromTo& c, engine::TransformSpace s) { c.targetPosition.space = s; })
        .EnumNames(kSpaces);
    t.Field("blendInterpolation", &PathfindFromTo::blendInterpolation)
        .EnumNames(engine::Easing::Names());
});

const engine::ClipMenu::Registration kPathfindFromToMenu(
    {"PathfindFromTo", "Paths", "Pathfind From To",
     "Walks the actor along a path on the baked navigation mesh; the actor needs no navigation agent. "
     "The clip's length follows from the path's length and the speed."});
}  // namespace

}  // namespace Script::CutsceneClips
