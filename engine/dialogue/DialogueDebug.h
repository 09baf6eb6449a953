#pragma once

#include "engine/core/System.h"

namespace engine {

// The dialogue system's logging switches for one world: whether its parts (the sequencer and
// its commands) write their warning lines and their info lines.
class DialogueDebug : public System {
public:
    bool logWarnings = true;
    bool logInfo = false;
};

}  // namespace engine
