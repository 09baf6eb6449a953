#pragma once

namespace engine {

// Where a finger is in its life on the screen, for the frame it is read in.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
