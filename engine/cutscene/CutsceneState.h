/*
 * Tells a cutscene at rest from one playing or held midway.
 */
#pragma once

namespace engine {

enum class CutsceneState {
    Stopped,
    Playing,
    Paused,
};

}  // namespace engine
