#pragma once

#include "engine/core/object/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

// A scene's navigation settings: the walker its mesh is built for. When it starts, the scene's
// mesh is made (read from its baked file or built), so a level pays for it while it loads.
class NavigationSettings : public Component {
public:
    float agentRadius = NavMeshBuildSettings{}.agentRadius;
    float agentHeight = NavMeshBuildSettings{}.agentHeight;
    float agentClimb = NavMeshBuildSettings{}.agentClimb;
    float agentSlope = NavMeshBuildSettings{}.agentSlope;

    NavMeshBuildSettings settings() const { return {agentRadius, agentHeight, agentClimb, agentSlope}; }

    void Awake() override;
    void Start() override;
};

}  // namespace engine
