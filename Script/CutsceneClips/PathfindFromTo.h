#pragma once

#include <string>
#include <vector>

#include "engine/core/object/Ref.h"
#include "engine/cutscene/ActorActionClip.h"
#include "engine/cutscene/TransformSpace.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class NavMesh;
}  // namespace engine

namespace Script::CutsceneClips {

// Walks the clip's actor along a navigation-mesh path from a source point to a target point at
// `speed`; the clip lasts as long as that walk. It blends in from the actor's pose at entry,
// follows the mesh's height, faces a point a little further along, and a rewind past its start
// puts the actor back. Needs only the scene's navigation mesh, no agent on the actor.
class PathfindFromTo : public engine::ActorActionClip {
public:
    // A point of the sequencer: an object's world position, or a vector in one of its spaces.
    struct PositionReference {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 vector;
        engine::TransformSpace space = engine::TransformSpace::CutsceneSpace;
    };

    float _blendIn = 0.5f;
    float _blendOut = 0.0f;
    float speed = 3.0f;
    PositionReference sourcePosition;
    PositionReference targetPosition;
    engine::Ease blendInterpolation = engine::Ease::InOutQuad;
    std::vector<engine::Vector3> pathPoints;
    engine::Vector3 wasPosition;
    engine::Quaternion wasRotation;
    engine::Vector3 lastFrom;
    engine::Vector3 lastTo;

    float length() const override;
    void SetLength(float) override {}  // the length follows from the path
    float blendIn() const override { return _blendIn; }
    void SetBlendIn(float seconds) override { _blendIn = seconds; }
    float blendOut() const override { return _blendOut; }
    void SetBlendOut(float seconds) override { _blendOut = seconds; }
    std::string info() const override;
    void OnEnter() override;
    void OnUpdate(float clipTime) override;
    void OnReverse() override;

    // Path queries made since the clip was created (the cached path serves the others).
    int pathQueries() const { return pathQueries_; }

private:
    // Brings the cached path up to date with the two ends.
    void TryCalculatePath() const;
    engine::Vector3 WorldPoint(const PositionReference& reference) const;
    engine::NavMesh* Mesh() const;

    mutable bool hasPath_ = false;
    mutable int pathQueries_ = 0;
};

}  // namespace Script::CutsceneClips
