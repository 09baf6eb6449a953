#pragma once

#include <string>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

namespace engine {

// One line of a running conversation, as participants and subtitle panels see it.
struct Subtitle {
    std::string speakerName;          // the speaker's name in the dialogue database
    std::string speakerDisplayName;   // the name shown to the player
    std::string listenerName;
    std::string listenerDisplayName;
    std::string text;
    std::string sequence;
    int entryId = 0;
    Ref<Transform> speakerTransform;   // reads as null once the object is destroyed
    Ref<Transform> listenerTransform;

    Transform* speaker() const { return speakerTransform.get(); }
    Transform* listener() const { return listenerTransform.get(); }
};

}  // namespace engine
