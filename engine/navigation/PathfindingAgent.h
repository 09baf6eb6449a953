#pragma once

#include <vector>

#include "engine/core/object/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavigationSystem;

// Walks its object over the scene's navigation mesh to a destination. While searching is on
// it plans a new path every `repathRate` seconds, telling its before-search listeners first
// (they may move the destination or switch searching off); a new destination is planned at the
// next step. While it can move and is not stopped it walks the path's corners at `maxSpeed`,
// kept on the mesh and at its height, turning to face its way. The navigation system steps it
// after the frame's per-frame calls. Its collision shape is a capsule collider of its own (with
// a kinematic rigid body) on the same object.
class PathfindingAgent : public Component {
public:
    float maxSpeed = 2.5f;             // metres per second
    float repathRate = 0.5f;           // seconds between searches while searching is on
    float endReachedDistance = 0.2f;   // it stops this close to the path's end
    float rotationSpeed = 360.0f;      // degrees per second
    bool canSearch = true;
    bool canMove = true;
    bool isStopped = false;

    const Vector3& destination() const { return destination_; }
    void SetDestination(const Vector3& destination);
    // World velocity of the last step.
    const Vector3& velocity() const { return velocity_; }
    // The corners being walked (world space) and the next one's index.
    const std::vector<Vector3>& corners() const { return corners_; }
    bool hasPath() const { return hasPath_; }
    // The path ended: the destination (or the nearest reachable point) is reached.
    bool reachedEndOfPath() const { return reachedEnd_; }
    NavPathStatus lastStatus() const { return lastStatus_; }
    int searchCount() const { return searchCount_; }

    // Called just before each search; `owner` identifies the listener for removal.
    using SearchCallback = void (*)(void* owner);
    void AddBeforeSearch(void* owner, SearchCallback callback);
    void RemoveBeforeSearch(void* owner);
    std::size_t beforeSearchCount() const { return listeners_.size(); }

    // One step of `dt` seconds on `mesh` (null: the scene has none, it stands).
    void Step(float dt, NavMesh* mesh);
    // Plans the path to the destination now.
    void SearchPath(NavMesh* mesh);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void NotifyBeforeSearch();
    void Walk(float dt, NavMesh& mesh);
    void Report(NavPathStatus status);

    struct Listener {
        void* owner;
        SearchCallback callback;
    };
    NavigationSystem* system_ = nullptr;
    Vector3 destination_;
    Vector3 velocity_;
    std::vector<Vector3> corners_;
    std::vector<Listener> listeners_;
    std::size_t next_ = 0;
    float searchTimer_ = 0.0f;
    bool searchRequested_ = false;
    bool hasPath_ = false;
    bool reachedEnd_ = false;
    NavPathStatus lastStatus_ = NavPathStatus::Complete;
    int searchCount_ = 0;
};

}  // namespace engine
