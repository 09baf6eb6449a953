#pragma once

namespace engine {

// The space a clip's authored point is given in: the cutscene object's, the track actor's,
// the world's, or the actor's parent's.
enum class TransformSpace {
    CutsceneSpace = 0,
    ActorSpace = 1,
    WorldSpace = 2,
    ParentSpace = 3,
};

}  // namespace engine
