/*
 * Takes a world's starting editor and playing flags from its runtime options.
 */
#include "engine/core/platform/ApplicationState.h"

#include "engine/core/Runtime.h"

namespace engine {

ApplicationState::ApplicationState(Runtime& runtime)
    : editor(runtime.options().editor), playing(runtime.options().playing) {}

}  // namespace engine
