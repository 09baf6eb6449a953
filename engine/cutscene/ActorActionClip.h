#pragma once

#include "engine/cutscene/ActionClip.h"

namespace engine {

// A clip on an actor's track: the base of clips that act on their actor (actor() is the
// track's object). Registered as an abstract type; derived clips name it with Base<>().
class ActorActionClip : public ActionClip {
public:
    ~ActorActionClip() override = 0;
};

}  // namespace engine
