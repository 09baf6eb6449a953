/*
 * Keeps a world's screen size valid: the constructor runs the options through the same check as
 * later changes, so a refused size leaves the defaults of 1920 x 1080 in place.
 */
#include "engine/core/platform/ScreenState.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

ScreenState::ScreenState(Runtime& runtime) { SetSize(runtime.options().screenWidth, runtime.options().screenHeight); }

void ScreenState::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused; it stays " +
                     std::to_string(width_) + "x" + std::to_string(height_) + ".");
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
