#pragma once

namespace engine {

// The walker a navigation mesh is built for. The defaults are the first-person character's own
// limits (its capsule, its step height and its slope limit).
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;  // metres kept clear of walls
    float agentHeight = 1.8f;  // headroom needed, metres
    float agentClimb = 0.3f;   // tallest step, metres
    float agentSlope = 45.0f;  // steepest walkable ground, degrees
};

}  // namespace engine
