/*
 * Plans a path over the navigation mesh and moves an object along it, one Step at a time. Step
 * first decides whether to search, which refills corners_ and resets next_, then lets Walk advance
 * next_ and move the transform. Walk sets reachedEnd_ at the last corner and SearchPath clears it.
 * Awake has to run before OnEnable, which registers the agent through the pointer fetched there.
 */
#include "engine/navigation/PathfindingAgent.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/FloatText.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

namespace {

// How far from its walked point the agent looks for the mesh's surface.
constexpr Vector3 kStandExtents(1.0f, 2.0f, 1.0f);

}  // namespace

void PathfindingAgent::Awake() {
    system_ = &world().Get<NavigationSystem>();
    corners_.reserve(NavMesh::kMaxCorners);
    listeners_.reserve(2);
}

void PathfindingAgent::OnEnable() {
    if (system_) system_->Add(this);
}

void PathfindingAgent::OnDisable() {
    if (system_) system_->Remove(this);
    velocity_ = Vector3::zero();
}

void PathfindingAgent::OnDestroy() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

// Only records the request: until the next search, the corners and the reached flag still belong
// to the old path.
void PathfindingAgent::SetDestination(const Vector3& destination) {
    destination_ = destination;
    searchRequested_ = true;
}

// Removing first keeps one entry per owner; adding an owner again moves it to the end of the
// calling order.
void PathfindingAgent::AddBeforeSearch(void* owner, SearchCallback callback) {
    RemoveBeforeSearch(owner);
    listeners_.push_back(Listener{owner, callback});
}

void PathfindingAgent::RemoveBeforeSearch(void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

void PathfindingAgent::NotifyBeforeSearch() {
    // A listener that removes itself (or another) while called is not called again.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Listener l = listeners_[i];
        l.callback(l.owner);
        // Another owner at this index means the entries moved up, so the index steps back: with A,
        // B, C and B removing itself, C lands at 1, and the index goes to 0 and back to 1. At 0
        // the unsigned wrap is undone by the loop's increment.
        if (i < listeners_.size() && listeners_[i].owner != l.owner) --i;
    }
}

void PathfindingAgent::Step(float dt, NavMesh* mesh) {
    if (canSearch) {
        // Starts at zero, so the first step with searching on plans at once. With a repathRate of
        // 0.5 and steps of 0.2 it runs 0.3, 0.1, -0.1, and the third step searches again.
        searchTimer_ -= dt;
        if (searchRequested_) {
            SearchPath(mesh);
        } else if (searchTimer_ <= 0.0f) {
            // A listener may call SetDestination here: the search below uses the new point and
            // clears the request, so the next step does not search again for it.
            NotifyBeforeSearch();
            if (canSearch)
                SearchPath(mesh);
            else
                searchTimer_ = repathRate;
        }
    }
    // At the end of its path it stands without asking the mesh anything.
    if (!canMove || isStopped || !mesh || !hasPath_ || reachedEnd_ || !(dt > 0.0f)) {
        velocity_ = Vector3::zero();
        return;
    }
    // Walk divides by dt, so the test above lets through only a dt greater than zero; its negated
    // form also stops a NaN.
    Walk(dt, *mesh);
}

void PathfindingAgent::SearchPath(NavMesh* mesh) {
    searchRequested_ = false;
    searchTimer_ = repathRate;
    ++searchCount_;
    reachedEnd_ = false;
    if (!mesh) {
        corners_.clear();
        hasPath_ = false;
        return;
    }
    NavPathStatus status = mesh->CalculatePath(transform()->position(), destination_, corners_);
    hasPath_ = !corners_.empty();
    next_ = corners_.size() > 1 ? 1 : 0;
    Report(status);
}

void PathfindingAgent::Report(NavPathStatus status) {
    // Said once when a search first ends this way, not at every repeat of it.
    if (status == lastStatus_ && searchCount_ > 1) return;
    lastStatus_ = status;
    const std::string who = "PathfindingAgent on '" + gameObject()->name() + "': ";
    switch (status) {
        case NavPathStatus::Complete: break;
        case NavPathStatus::Partial:
            Log::Warning(who + "destination " + FloatText::Format(destination_) +
                             " cannot be reached; walking to the nearest reachable point",
                         this);
            break;
        case NavPathStatus::NoEnd:
            Log::Warning(who + "destination " + FloatText::Format(destination_) + " is off the navigation mesh; standing", this);
            break;
        case NavPathStatus::NoStart:
            Log::Warning(who + "its position " + FloatText::Format(transform()->position()) +
                             " is off the navigation mesh; standing",
                         this);
            break;
    }
}

void PathfindingAgent::Walk(float dt, NavMesh& mesh) {
    Transform* t = transform();
    const Vector3 start = t->position();
    Vector3 pos = start;
    float budget = maxSpeed * dt;
    while (budget > 0.0f && next_ < corners_.size() && !reachedEnd_) {
        const bool last = next_ + 1 == corners_.size();
        Vector3 to = corners_[next_] - pos;
        to.y = 0.0f;
        const float distance = to.magnitude();
        const float stopAt = last ? endReachedDistance : 0.0f;
        // The tolerance absorbs rounding left by the step below and keeps its division away from a
        // zero distance.
        if (distance <= stopAt + 1e-4f) {
            if (last)
                reachedEnd_ = true;
            else
                ++next_;
            continue;
        }
        // Unspent budget carries on to the next corner. With 0.23 left to the last corner, a stop
        // distance of 0.2 and a budget of 0.05, it moves 0.03 and the next pass sets reachedEnd_.
        const float step = std::min(budget, distance - stopAt);
        pos = pos + to * (step / distance);
        budget -= step;
    }
    Vector3 onMesh;
    // The walk above is flat, so height comes from this clamp; when it fails, the agent keeps the
    // height it started with.
    if (mesh.Clamp(pos, kStandExtents, onMesh)) pos = onMesh;
    velocity_ = (pos - start) / dt;

    Vector3 heading = pos - start;
    heading.y = 0.0f;
    Quaternion rotation = t->rotation();
    if (heading.sqrMagnitude() > 1e-10f)
        rotation = Quaternion::RotateTowards(rotation, Quaternion::LookRotation(heading, Vector3::up()),
                                             rotationSpeed * dt);
    t->SetPositionAndRotation(pos, rotation);
}

namespace {
const TypeRegistration<PathfindingAgent> kPathfindingAgent("PathfindingAgent", [](auto& t) {
    t.Field("maxSpeed", &PathfindingAgent::maxSpeed);
    t.Field("repathRate", &PathfindingAgent::repathRate);
    t.Field("endReachedDistance", &PathfindingAgent::endReachedDistance);
    t.Field("rotationSpeed", &PathfindingAgent::rotationSpeed);
    t.Field("canSearch", &PathfindingAgent::canSearch);
    t.Field("canMove", &PathfindingAgent::canMove);
    t.Field("isStopped", &PathfindingAgent::isStopped);
    // A property rather than a field, so a write through reflection also requests a search.
    t.Property("destination", &PathfindingAgent::destination, &PathfindingAgent::SetDestination);
});
}  // namespace

}  // namespace engine
